// The business mode entered through the game controller, headless, over the
// shipped tables and templates. Frames run the engine's frame and then the
// controller's part of it (the mode's update while ready); Frames without the
// controller let the school run on with nobody new coming in.
#pragma once

#include "../HeadlessOptions.h"
#include "game/data/DRArena.h"
#include "game/data/DRBuild.h"
#include "game/data/DRDecorate.h"
#include "game/data/DREntity.h"
#include "game/data/DRIncome.h"
#include "game/data/DRPara.h"
#include "game/data/DRReception.h"
#include "game/data/DRRecruit.h"
#include "game/data/DRRole.h"
#include "game/data/DRSound.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEntry.h"
#include "game/school/BusinessMode.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Korvath::Testing {

class SchoolFixture : public ::testing::Test {
public:
    static constexpr const char* TraineeAsset = "Assets/Game/Entities/Trainee.template.json";

protected:
    void SetUp() override {
        app = std::make_unique<Engine::Application>(HeadlessOptions("korvath-school-test-" + std::to_string(::getpid())));
        ASSERT_EQ(app->Start(), 0);
        game = std::make_unique<GameBootstrap>(*app);
        Load<DREntity>("Entity");
        Load<DRPara>("Para");
        Load<DRRecruit>("Recruit");
        Load<DRRole>("Role");
        Load<DRReception>("Reception");
        Load<DRBuild>("Build");
        Load<DRArena>("Arena");
        Load<DRIncome>("Income");
        Load<DRDecorate>("Decorate");
        Load<DRSound>("Sound");
        // The game's first start (its starting coins) happens here, not inside a test's count.
        (void)GameController::Instance();
        school.Recruit = RecruitInfo{3};
        school.Receptions = std::vector<ReceptionInfo>{ReceptionInfo::Create(0)};
        school.Arenas.emplace();
        Engine::Random::Seed(11);
        m_Listener = Engine::Log::AddListener([this](Engine::LogLevel level, std::string_view line) {
            if (level >= Engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        Engine::Log::RemoveListener(m_Listener);
        if (entered) GameController::Instance().OnLeave(true);
        game.reset();
        app.reset();
    }
    // The scene reads the controller's school, as in the game.
    void Enter() {
        auto& saved = GameController::Instance().SchoolState();
        saved = school;
        GameController::Instance().EnterMode(std::make_unique<BusinessMode>(), std::any(&*saved));
        entered = true;
    }
    // Enters and runs until the scene and its areas' children stand.
    void EnterAndSettle() {
        Enter();
        for (int i = 0; i < 10 && !Mode().Ready(); ++i) Frames(1);
        ASSERT_TRUE(Mode().Ready());
        Frames(2, false);
    }
    [[nodiscard]] static SchoolInfo& School() { return *GameController::Instance().SchoolState(); }
    [[nodiscard]] static BusinessMode& Mode() { return *dynamic_cast<BusinessMode*>(GameController::Instance().GameMode()); }
    void Frames(int n, bool spawning = true, double step = Engine::Application::FrameSeconds) {
        for (int i = 0; i < n; ++i) {
            app->Loop().Tick(step);
            if (spawning) GameController::Instance().OnUpdate(static_cast<float>(step), 0);
        }
    }
    [[nodiscard]] static std::string ReadTable(const std::string& name) {
        std::ifstream in(KORVATH_SOURCE_DIR "/assets/Game/DataTables/" + name + ".txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the table with these rows (a shipped table changed by the test).
    template <typename TRow>
    static void Load(const std::string& name, const std::string& text) {
        (void)GameEntry::DataTable().DestroyDataTable<TRow>();
        std::string error;
        ASSERT_TRUE(GameEntry::DataTable().CreateDataTable<TRow>().ParseText(text, name, error)) << error;
    }
    template <typename TRow>
    static void Load(const std::string& name) {
        Load<TRow>(name, ReadTable(name));
    }

    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<GameBootstrap> game;
    SchoolInfo school;
    bool entered = false;
    std::vector<std::string> errors;

private:
    int m_Listener = 0;
};

}  // namespace Korvath::Testing
