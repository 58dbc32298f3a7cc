#include "SchoolFixture.h"

#include "game/agents/Trainee.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/school/GameScene.h"
#include "game/school/RegisteredArea.h"
#include "game/save/SettingExtension.h"

#include "framework/entity/ShowEntitySuccessEventArgs.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Korvath;

namespace {

using BusinessModeFixture = Korvath::Testing::SchoolFixture;

}  // namespace

TEST_F(BusinessModeFixture, TraineesArriveFromTheStreetEndsAtTheRecruitingRate) {
    Enter();
    EXPECT_FLOAT_EQ(Mode().SpawnInterval(), 60 / 14.2f);
    EXPECT_FALSE(Mode().Ready()) << "not before the scene is shown";
    int frames = 0;
    while (!Mode().Ready() && frames++ < 10) Frames(1);
    ASSERT_TRUE(Mode().Ready());
    EXPECT_FLOAT_EQ(Mode().SpawnTimer(), 0) << "the first update after the show spawned at once";
    Frames(3);
    ASSERT_EQ(Mode().Trainees().size(), 1u);

    // Every trainee shown in the next 60 seconds: one per interval plus one frame.
    std::vector<std::shared_ptr<TraineeData>> shown;
    Framework::EventSubscription shows = GameEntry::Event().Subscribe<Framework::ShowEntitySuccessEventArgs>([&](const Framework::ShowEntitySuccessEventArgs& e) {
        if (auto* t = dynamic_cast<Trainee*>(e.Logic)) {
            shown.push_back(t->EntityData<TraineeData>());
        }
    });
    Frames(30 * 60);
    shows.Reset();
    EXPECT_GE(shown.size(), 13u);
    EXPECT_LE(shown.size(), 14u);
    const GameSceneConfigs& configs = *Mode().GameScene()->Configs();
    std::set<Direction> sides;
    for (const auto& data : shown) {
        sides.insert(data->SpawnPosition);
        const Engine::Node* end = data->SpawnPosition == Direction::Right ? configs.SpawnPositionRight : configs.SpawnPositionLeft;
        EXPECT_EQ(data->Position.x, end->Position().x);
        EXPECT_LE(std::abs(data->Position.y - end->Position().y), 1.0f);
        EXPECT_EQ(data->Role->Type(), RoleType::Trainee);
    }
    EXPECT_EQ(sides.size(), 2u) << "both street ends are used";
    ASSERT_FALSE(Mode().Trainees().empty()) << "the newest are still in the street";
    const auto count = Mode().Trainees().size();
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
    School().Recruit->Level = 1;
    GameEntry::Event().Fire(UpgradeEventArgs::Fill(0, UpgradeType::Arena, 1, false));
    GameEntry::Event().Fire(UpgradeEventArgs::Fill(0, UpgradeType::Reception, 0, true));
    Frames(1);
    EXPECT_FLOAT_EQ(Mode().SpawnInterval(), 60 / 14.2f);
    GameEntry::Event().Fire(UpgradeEventArgs::Fill(0, UpgradeType::Recruit, 0, false));
    Frames(1);
    EXPECT_FLOAT_EQ(Mode().SpawnInterval(), 6);
    EXPECT_GT(Mode().SpawnTimer(), timer);
}

TEST_F(BusinessModeFixture, ArenaKindsAreDrawnByFulfilChanceAndCapacityWeight) {
    Enter();
    while (!Mode().Ready()) Frames(1);
    const auto draws = [&](int n) {
        std::map<int, int> counts;
        for (int i = 0; i < n; ++i) ++counts[Mode().GetExpectedArena()];
        return counts;
    };
    EXPECT_EQ(draws(300), (std::map<int, int>{{0, 300}})) << "no arenas, no arena";

    School().Arenas->push_back(ArenaInfo::Create(0, ArenaType::Fireball));
    auto counts = draws(2000);
    EXPECT_NEAR(counts[2] / 2000.0, 0.8, 0.03) << "one arena: 80 %";

    // An arena saved on a place the scene does not have is never drawn.
    School().Arenas->push_back(ArenaInfo::Create(9, ArenaType::Double));
    School().Arenas->push_back(ArenaInfo::Create(1, ArenaType::Dart));
    School().Arenas->push_back(ArenaInfo::Create(2, ArenaType::Dart));
    (*School().Arenas)[0].GetAttributeInfo(1)->Level = 3;  // Fireball: weight 3 of 5
    counts = draws(3000);
    EXPECT_EQ(counts[0], 0) << "three placed arenas: everyone trains";
    EXPECT_EQ(counts[3], 0);
    EXPECT_NEAR(counts[2] / 3000.0, 0.6, 0.03);

    for (ArenaInfo& arena : *School().Arenas) arena.GetAttributeInfo(1)->Level = 0;
    std::set<ArenaType> kinds;
    for (int i = 0; i < 200; ++i) kinds.insert(Mode().GetAvailableArena(School()));
    EXPECT_EQ(kinds, (std::set<ArenaType>{ArenaType::Fireball, ArenaType::Dart})) << "no weight: a uniform choice";
}

TEST_F(BusinessModeFixture, ASchoolWithoutArenasEarnsNothingAndEveryTraineeWalksBackOut) {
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
    const std::vector<int> early(shown.begin(), shown.end() - 4);
    Frames(30 * 60);
    for (const int id : early) EXPECT_FALSE(GameEntry::Entity().HasEntity(id)) << "trainee " << id << " is still in the school";
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), coins);
    // Every place taken belongs to a trainee still holding it.
    int held = 0;
    for (auto* logic : GameEntry::Entity().GetEntities("Assets/Game/Entities/Trainee.template.json")) {
        const auto* trainee = dynamic_cast<const Trainee*>(logic);
        if (trainee != nullptr && trainee->Area() == &area && trainee->QueueIndex() != -1) ++held;
    }
    EXPECT_EQ(area.Queues().TotalTaken(), held);
}
