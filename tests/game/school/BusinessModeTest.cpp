/*
 * Steps a school scene frame by frame and checks the life of its trainees: how often they appear,
 * which arena they are drawn, and that they leave again. A test changes the school's saved state,
 * enters the scene and waits for Ready() before it measures, because the scene is shown only some
 * frames after entering. Time is counted in frames, 30 to the second. Results are read from the
 * mode itself, from the events fired when entities are shown, and from the coin count in the
 * settings.
 */
#include "SchoolFixture.h"

#include "game/agents/Trainee.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/school/GameScene.h"
#include "game/save/IncomeEstimate.h"
#include "game/save/ArenaAttribute.h"
#include "game/school/RegisteredArea.h"
#include "game/save/SettingExtension.h"

#include "framework/entity/ShowEntitySuccessEventArgs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace Korvath;

namespace {

using BusinessModeFixture = Korvath::Testing::SchoolFixture;

}  // namespace

TEST_F(BusinessModeFixture, TraineesArriveFromTheStreetEndsAtTheRecruitingRate) {
    Enter();
    // 19.2 trainees a minute make one every 3.125 seconds.
    EXPECT_FLOAT_EQ(Mode().SpawnInterval(), 60 / 19.2f);
    EXPECT_FALSE(Mode().Ready()) << "not before the scene is shown";
    // The frame limit makes a scene that never appears fail at the assertion below and not hang
    // the test.
    int frames = 0;
    while (!Mode().Ready() && frames++ < 10) Frames(1);
    ASSERT_TRUE(Mode().Ready());
    EXPECT_FLOAT_EQ(Mode().SpawnTimer(), 0) << "the first update after the show spawned at once";
    // Three frames are a tenth of a second, far less than the interval, so exactly one trainee can
    // be there.
    Frames(3);
    ASSERT_EQ(Mode().Trainees().size(), 1u);

    // Every trainee shown in the next 60 seconds: one per interval plus one frame.
    std::vector<std::shared_ptr<TraineeData>> shown;
    Framework::EventSubscription shows = GameEntry::Event().Subscribe<Framework::ShowEntitySuccessEventArgs>([&](const Framework::ShowEntitySuccessEventArgs& e) {
        if (auto* t = dynamic_cast<Trainee*>(e.Logic)) {
            // The event comes for every kind of entity, hence the cast. Keeping the shared data
            // lets the checks below read it even after a trainee has been hidden.
            shown.push_back(t->EntityData<TraineeData>());
        }
    });
    Frames(30 * 60);
    shows.Reset();
    // An interval of 3.125 seconds is 93.75 frames, so 94, and one more makes 95. 1800 frames hold
    // 18.9 of these: 18 or 19 trainees, depending on where the timer stood at the start.
    EXPECT_GE(shown.size(), 18u);
    EXPECT_LE(shown.size(), 19u);
    const GameSceneConfigs& configs = *Mode().GameScene()->Configs();
    std::set<Direction> sides;
    for (const auto& data : shown) {
        sides.insert(data->SpawnPosition);
        const Engine::Node* end = data->SpawnPosition == Direction::Right ? configs.SpawnPositionRight : configs.SpawnPositionLeft;
        // x must match the street end exactly, while y may be up to 1 off it.
        EXPECT_EQ(data->Position.x, end->Position().x);
        EXPECT_LE(std::abs(data->Position.y - end->Position().y), 1.0f);
        EXPECT_EQ(data->Role->Type(), RoleType::Trainee);
    }
    EXPECT_EQ(sides.size(), 2u) << "both street ends are used";
    ASSERT_FALSE(Mode().Trainees().empty()) << "the newest are still in the street";
    const auto count = Mode().Trainees().size();
    // The id is copied, since the removal changes the list it comes from. The second removal of
    // the same id must report false and take nobody else out.
    const int first = Mode().Trainees().front();
    EXPECT_TRUE(Mode().RemoveTrainee(first));
    EXPECT_FALSE(Mode().RemoveTrainee(first));
    EXPECT_EQ(Mode().Trainees().size(), count - 1);
}

TEST_F(BusinessModeFixture, OnlyRecruitUpgradesChangeTheIntervalAndTheTimerRunsOn) {
    Enter();
    while (!Mode().Ready()) Frames(1);
    Frames(20);
    const float timer = Mode().SpawnTimer();
    // The level is changed without an event, so the mode has to learn of it from one. The arena
    // and reception upgrades fired next must leave the old interval standing although the level is
    // already different.
    School().Recruit->Level = 1;
    GameEntry::Event().Fire(UpgradeEventArgs::Fill(0, UpgradeType::Arena, 1, false));
    GameEntry::Event().Fire(UpgradeEventArgs::Fill(0, UpgradeType::Reception, 0, true));
    Frames(1);
    EXPECT_FLOAT_EQ(Mode().SpawnInterval(), 60 / 19.2f);
    GameEntry::Event().Fire(UpgradeEventArgs::Fill(0, UpgradeType::Recruit, 0, false));
    Frames(1);
    // Level 1 recruits ten a minute, one every 6 seconds.
    EXPECT_FLOAT_EQ(Mode().SpawnInterval(), 6);
    // About 22 frames, or 0.73 seconds, have passed since the scene was ready. That is below both
    // intervals, so no spawn has reset the timer, and a smaller value would mean that the upgrade
    // did.
    EXPECT_GT(Mode().SpawnTimer(), timer);
}

TEST_F(BusinessModeFixture, TraineesWantAnArenaByTheFulfilChanceAndFillTheBestPayingOneFirst) {
    Enter();
    while (!Mode().Ready()) Frames(1);
    // Counts the answers by arena type, with 0 for none. Once there are arenas each call also
    // counts as a trainee sent and shifts the later answers, so the order of the draws in this
    // test matters.
    const auto draws = [&](int n) {
        std::map<int, int> counts;
        for (int i = 0; i < n; ++i) ++counts[Mode().GetExpectedArena()];
        return counts;
    };
    EXPECT_EQ(draws(300), (std::map<int, int>{{0, 300}})) << "no arenas, no arena";

    // An arena saved on a place the scene does not have is never chosen.
    School().Arenas->push_back(ArenaInfo::Create(0, ArenaType::Fireball));
    // Place 9 does not exist in the scene.
    School().Arenas->push_back(ArenaInfo::Create(9, ArenaType::Double));
    School().Arenas->push_back(ArenaInfo::Create(1, ArenaType::Dart));
    // How many trainees can be sent to an arena before it counts as full: its capacity over the
    // time window, times the share to fill, rounded up.
    const auto fill = [](ArenaType type) {
        const auto flow = IncomeEstimate::FlowOf(*School().GetArena(type));
        return static_cast<int>(std::ceil(flow->capacity * BusinessMode::SentWindowSeconds * BusinessMode::FillShare));
    };
    // The expected order rests on Fireball paying more than Dart. If the tables change that, the
    // test stops here with the reason.
    ASSERT_GT(IncomeEstimate::FlowOf(*School().GetArena(ArenaType::Fireball))->pay, IncomeEstimate::FlowOf(*School().GetArena(ArenaType::Dart))->pay);
    // No frame passes: nothing of what is sent is forgotten, and no trainee of the school registers in between.
    std::vector<ArenaType> order;
    // Draws of no arena are skipped, as they come at random and say nothing about the order. The
    // five extra draws reach the point where both arenas are full.
    while (order.size() < static_cast<std::size_t>(fill(ArenaType::Fireball) + fill(ArenaType::Dart) + 5))
        if (const auto kind = static_cast<ArenaType>(Mode().GetExpectedArena()); kind != ArenaType::None) order.push_back(kind);
    std::vector<ArenaType> expected(static_cast<std::size_t>(fill(ArenaType::Fireball)), ArenaType::Fireball);
    expected.insert(expected.end(), static_cast<std::size_t>(fill(ArenaType::Dart)), ArenaType::Dart);
    expected.insert(expected.end(), 5, ArenaType::Fireball);
    EXPECT_EQ(order, expected) << "the better-paying arena up to what it can teach, then the next, then the best again";

    const auto counts = draws(3000);
    // The tolerance allows 240 to 360 draws without an arena out of 3000, more than three standard
    // deviations either way.
    EXPECT_NEAR(counts.at(0) / 3000.0, 0.1, 0.02) << "two placed arenas: 90 % want one";
    EXPECT_EQ(counts.count(static_cast<int>(ArenaType::Double)), 0u);
}

TEST_F(BusinessModeFixture, ASchoolWithoutArenasEarnsNothingAndEveryTraineeWalksBackOut) {
    // The desks have to be in the school before Enter() builds the scene from it.
    school.Receptions = std::vector<ReceptionInfo>{ReceptionInfo::Create(0), ReceptionInfo::Create(1)};
    const double coins = SettingExtension::GetCoinCount(GameEntry::Setting());
    Enter();
    std::vector<int> shown;
    std::vector<int> hiddenAtStreetEnd;
    Framework::EventSubscription shows = GameEntry::Event().Subscribe<Framework::ShowEntitySuccessEventArgs>([&](const Framework::ShowEntitySuccessEventArgs& args) {
        if (dynamic_cast<Trainee*>(args.Logic) != nullptr) shown.push_back(args.EntityId);
    });
    // Trainees walk in, stand at a desk, are drawn no arena and walk out.
    int frames = 0;
    while (!Mode().Ready() && frames++ < 10) Frames(1);
    RegisteredArea& area = *Mode().GameScene()->Configs()->RegisteredAreas[0];
    Frames(30 * 90);
    shows.Reset();
    ASSERT_GE(shown.size(), 15u);
    // The newest four are left out because they may still be walking when the count stops. The
    // assertion above guarantees that there are more than four.
    const std::vector<int> early(shown.begin(), shown.end() - 4);
    // Another minute gives the early trainees time to leave. The subscription has ended, so nobody
    // new joins the list.
    Frames(30 * 60);
    for (const int id : early) EXPECT_FALSE(GameEntry::Entity().HasEntity(id)) << "trainee " << id << " is still in the school";
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), coins);
    // Every place taken belongs to a trainee still holding it.
    int held = 0;
    for (auto* logic : GameEntry::Entity().GetEntities("Assets/Game/Entities/Trainee.template.json")) {
        const auto* trainee = dynamic_cast<const Trainee*>(logic);
        // An index of -1 means that the trainee holds no place in a queue.
        if (trainee != nullptr && trainee->Area() == &area && trainee->QueueIndex() != -1) ++held;
    }
    // A place not given back by a trainee who left would make the area's total larger than the
    // number still held.
    EXPECT_EQ(area.Queues().TotalTaken(), held);
}
