#include "game/agents/Trainee.h"
#include "game/data/DREntity.h"
#include "game/data/DRPara.h"
#include "game/data/DRRecruit.h"
#include "game/data/DRRole.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEntry.h"
#include "game/flow/events/UpgradeEventArgs.h"
#include "game/school/BusinessMode.h"
#include "game/school/GameScene.h"
#include "game/school/RegisteredArea.h"
#include "game/save/SettingExtension.h"
#include "game/data/DRReception.h"

#include "framework/entity/ShowEntitySuccessEventArgs.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <fstream>
#include <sstream>

using namespace Korvath;

namespace {

std::string ReadTable(const std::string& name) {
    std::ifstream in(KORVATH_SOURCE_DIR "/assets/Game/DataTables/" + name + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The business mode entered through the game controller, headless, over the shipped tables and templates; the
// test runs the controller's part of the frame (the mode's update while ready).
class BusinessModeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ApplicationOptions options;
        options.headless = true;
        options.dataDir = (std::filesystem::temp_directory_path() / "korvath-business-test").string();
        options.assetsDir = KORVATH_SOURCE_DIR "/assets";
        options.generatedAssetsDir = KORVATH_BINARY_DIR "/assets";
        app = std::make_unique<Engine::Application>(options);
        ASSERT_EQ(app->Start(), 0);
        game = std::make_unique<GameBootstrap>(*app);
        std::string error;
        auto& tables = GameEntry::DataTable();
        ASSERT_TRUE(tables.CreateDataTable<DREntity>().ParseText(ReadTable("Entity"), "Entity", error)) << error;
        ASSERT_TRUE(tables.CreateDataTable<DRPara>().ParseText(ReadTable("Para"), "Para", error)) << error;
        ASSERT_TRUE(tables.CreateDataTable<DRRecruit>().ParseText(ReadTable("Recruit"), "Recruit", error)) << error;
        ASSERT_TRUE(tables.CreateDataTable<DRRole>().ParseText(ReadTable("Role"), "Role", error)) << error;
        ASSERT_TRUE(tables.CreateDataTable<DRReception>().ParseText(ReadTable("Reception"), "Reception", error)) << error;
        school.Recruit = RecruitInfo{3};
        school.Receptions = std::vector<ReceptionInfo>{ReceptionInfo::Create(0)};
        school.Arenas.emplace();
        Engine::Random::Seed(11);
    }
    void TearDown() override {
        if (entered) GameController::Instance().OnLeave(true);
    }
    // The scene reads the controller's school, as in the game.
    void Enter() {
        auto& saved = GameController::Instance().School();
        saved = school;
        GameController::Instance().EnterMode(std::make_unique<BusinessMode>(), std::any(&*saved));
        entered = true;
    }
    [[nodiscard]] static SchoolInfo& School() { return *GameController::Instance().School(); }
    [[nodiscard]] static BusinessMode& Mode() { return *dynamic_cast<BusinessMode*>(GameController::Instance().GameMode()); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app->Loop().Tick(Engine::Application::FrameSeconds);
            GameController::Instance().OnUpdate(static_cast<float>(Engine::Application::FrameSeconds), 0);
        }
    }

    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<GameBootstrap> game;
    SchoolInfo school;
    bool entered = false;
};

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
    const int handle = GameEntry::Event().Subscribe(Framework::ShowEntitySuccessEventArgs::EventId(),
                                                    [&](const std::any&, const Framework::GameEventArgs& e) {
        if (auto* t = dynamic_cast<Trainee*>(static_cast<const Framework::ShowEntitySuccessEventArgs&>(e).Logic)) {
            shown.push_back(t->EntityData<TraineeData>());
        }
    });
    Frames(30 * 60);
    GameEntry::Event().Unsubscribe(Framework::ShowEntitySuccessEventArgs::EventId(), handle);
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
    GameEntry::Event().Fire(nullptr, UpgradeEventArgs::Fill(0, UpgradeType::Arena, 1, false));
    GameEntry::Event().Fire(nullptr, UpgradeEventArgs::Fill(0, UpgradeType::Reception, 0, true));
    Frames(1);
    EXPECT_FLOAT_EQ(Mode().SpawnInterval(), 60 / 14.2f);
    GameEntry::Event().Fire(nullptr, UpgradeEventArgs::Fill(0, UpgradeType::Recruit, 0, false));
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
    const int showHandle = GameEntry::Event().Subscribe(Framework::ShowEntitySuccessEventArgs::EventId(),
                                                        [&](const std::any&, const Framework::GameEventArgs& e) {
        const auto& args = static_cast<const Framework::ShowEntitySuccessEventArgs&>(e);
        if (dynamic_cast<Trainee*>(args.Logic) != nullptr) shown.push_back(args.EntityId);
    });
    // Trainees walk in, stand at a desk (the desks' trainers come with the trainers'
    // own work; here the test staffs them), are drawn no arena and walk out.
    int frames = 0;
    while (!Mode().Ready() && frames++ < 10) Frames(1);
    RegisteredArea& area = *Mode().GameScene()->Configs()->RegisteredAreas[0];
    area.SetTrainer(0, 1);
    area.SetTrainer(1, 2);
    Frames(30 * 90);
    GameEntry::Event().Unsubscribe(Framework::ShowEntitySuccessEventArgs::EventId(), showHandle);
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

TEST_F(BusinessModeFixture, EachRegistrationEarnsTheReceptionFee) {
    school.Arenas->push_back(ArenaInfo::Create(0, ArenaType::Fireball));
    const double coins = SettingExtension::GetCoinCount(GameEntry::Setting());
    Enter();
    int frames = 0;
    while (!Mode().Ready() && frames++ < 10) Frames(1);
    Mode().GameScene()->Configs()->RegisteredAreas[0]->SetTrainer(0, 1);
    // A trainee is registered from the moment it is given its arena kind; it has
    // paid once it has left the reception area. A full training queue sends the
    // paid ones home, so they are counted as they pass.
    std::set<int> registeredIds;
    const auto trainees = [] {
        std::vector<const Trainee*> all;
        for (auto* logic : GameEntry::Entity().GetEntities("Assets/Game/Entities/Trainee.template.json")) {
            if (const auto* t = dynamic_cast<const Trainee*>(logic)) all.push_back(t);
        }
        return all;
    };
    for (int frame = 0; frame < 30 * 90; ++frame) {
        Frames(1);
        for (const Trainee* t : trainees()) {
            if (t->ExpectedArenaType() == ArenaType::Fireball) registeredIds.insert(t->Id());
        }
    }
    int registered = static_cast<int>(registeredIds.size());
    for (const Trainee* t : trainees()) {
        if (t->ExpectedArenaType() == ArenaType::Fireball && dynamic_cast<const RegisteredArea*>(t->Area()) != nullptr) --registered;
    }
    EXPECT_GT(registered, 0);
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()) - coins, 100.0 * registered);
}
