#include "game/agents/Trainee.h"
#include "game/data/DREntity.h"
#include "game/data/DRPara.h"
#include "game/data/DRRecruit.h"
#include "game/data/DRRole.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameEntry.h"
#include "game/flow/events/UpgradeEventArgs.h"
#include "game/school/BusinessMode.h"
#include "game/school/GameScene.h"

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

// The business mode entered headless over the shipped tables and templates; the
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
        school.Recruit = RecruitInfo{3};
        school.Receptions = std::vector<ReceptionInfo>{ReceptionInfo::Create(0)};
        school.Arenas.emplace();
        Engine::Random::Seed(11);
    }
    void TearDown() override {
        if (entered) mode.OnLeave(true);
    }
    void Enter() {
        mode.OnEnter(std::any(&school));
        entered = true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app->Loop().Tick(Engine::Application::FrameSeconds);
            if (mode.Ready()) mode.OnUpdate(static_cast<float>(Engine::Application::FrameSeconds), 0);
        }
    }

    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<GameBootstrap> game;
    SchoolInfo school;
    BusinessMode mode;
    bool entered = false;
};

}  // namespace

TEST_F(BusinessModeFixture, TraineesArriveFromTheStreetEndsAtTheRecruitingRate) {
    Enter();
    EXPECT_FLOAT_EQ(mode.SpawnInterval(), 60 / 14.2f);
    EXPECT_FALSE(mode.Ready()) << "not before the scene is shown";
    int frames = 0;
    while (!mode.Ready() && frames++ < 10) Frames(1);
    ASSERT_TRUE(mode.Ready());
    EXPECT_FLOAT_EQ(mode.SpawnTimer(), 0) << "the first update after the show spawned at once";
    Frames(3);
    ASSERT_EQ(mode.Trainees().size(), 1u);

    // 60 seconds later: one trainee per interval plus one frame.
    Frames(30 * 60);
    const auto count = mode.Trainees().size();
    EXPECT_GE(count, 14u);
    EXPECT_LE(count, 15u);
    const GameSceneConfigs& configs = *mode.GameScene()->Configs();
    std::set<Direction> sides;
    for (const int id : mode.Trainees()) {
        auto* trainee = dynamic_cast<Trainee*>(GameEntry::Entity().GetEntity(id));
        ASSERT_NE(trainee, nullptr);
        const auto data = trainee->EntityData<TraineeData>();
        sides.insert(data->SpawnPosition);
        const Engine::Node* end = data->SpawnPosition == Direction::Right ? configs.SpawnPositionRight : configs.SpawnPositionLeft;
        EXPECT_EQ(data->Position.x, end->Position().x);
        EXPECT_LE(std::abs(data->Position.y - end->Position().y), 1.0f);
        EXPECT_EQ(data->Role->Type(), RoleType::Trainee);
        EXPECT_EQ(trainee->Name(), "Trainee [" + std::to_string(id) + "]");
    }
    EXPECT_EQ(sides.size(), 2u) << "both street ends are used";

    const int first = mode.Trainees().front();
    EXPECT_TRUE(mode.RemoveTrainee(first));
    EXPECT_FALSE(mode.RemoveTrainee(first));
    EXPECT_EQ(mode.Trainees().size(), count - 1);
}

TEST_F(BusinessModeFixture, OnlyRecruitUpgradesChangeTheIntervalAndTheTimerRunsOn) {
    Enter();
    while (!mode.Ready()) Frames(1);
    Frames(20);
    const float timer = mode.SpawnTimer();
    school.Recruit->Level = 1;
    GameEntry::Event().Fire(nullptr, UpgradeEventArgs::Fill(0, UpgradeType::Arena, 1, false));
    GameEntry::Event().Fire(nullptr, UpgradeEventArgs::Fill(0, UpgradeType::Reception, 0, true));
    Frames(1);
    EXPECT_FLOAT_EQ(mode.SpawnInterval(), 60 / 14.2f);
    GameEntry::Event().Fire(nullptr, UpgradeEventArgs::Fill(0, UpgradeType::Recruit, 0, false));
    Frames(1);
    EXPECT_FLOAT_EQ(mode.SpawnInterval(), 6);
    EXPECT_GT(mode.SpawnTimer(), timer);
}

TEST_F(BusinessModeFixture, ArenaKindsAreDrawnByFulfilChanceAndCapacityWeight) {
    Enter();
    while (!mode.Ready()) Frames(1);
    const auto draws = [&](int n) {
        std::map<int, int> counts;
        for (int i = 0; i < n; ++i) ++counts[mode.GetExpectedArena()];
        return counts;
    };
    EXPECT_EQ(draws(300), (std::map<int, int>{{0, 300}})) << "no arenas, no arena";

    school.Arenas->push_back(ArenaInfo::Create(0, ArenaType::Fireball));
    auto counts = draws(2000);
    EXPECT_NEAR(counts[2] / 2000.0, 0.8, 0.03) << "one arena: 80 %";

    // An arena saved on a place the scene does not have is never drawn.
    school.Arenas->push_back(ArenaInfo::Create(9, ArenaType::Double));
    school.Arenas->push_back(ArenaInfo::Create(1, ArenaType::Dart));
    school.Arenas->push_back(ArenaInfo::Create(2, ArenaType::Dart));
    (*school.Arenas)[0].GetAttributeInfo(1)->Level = 3;  // Fireball: weight 3 of 5
    counts = draws(3000);
    EXPECT_EQ(counts[0], 0) << "three placed arenas: everyone trains";
    EXPECT_EQ(counts[3], 0);
    EXPECT_NEAR(counts[2] / 3000.0, 0.6, 0.03);

    for (ArenaInfo& arena : *school.Arenas) arena.GetAttributeInfo(1)->Level = 0;
    std::set<ArenaType> kinds;
    for (int i = 0; i < 200; ++i) kinds.insert(mode.GetAvailableArena(school));
    EXPECT_EQ(kinds, (std::set<ArenaType>{ArenaType::Fireball, ArenaType::Dart})) << "no weight: a uniform choice";
}
