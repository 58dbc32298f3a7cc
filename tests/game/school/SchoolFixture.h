// The business mode entered through the game controller, headless, over the
// shipped tables and templates. Frames run the engine's frame and then the
// controller's part of it (the mode's update while ready); Frames without the
// controller let the school run on with nobody new coming in.
#pragma once

#include "../GameTestHost.h"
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
#include "game/school/BusinessMode.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace Korvath::Testing {

class SchoolFixture : public ::testing::Test, public GameTestHost {
public:
    static constexpr const char* TraineeAsset = "Assets/Game/Entities/Trainee.template.json";

    SchoolFixture() : GameTestHost({.tables = SchoolTables, .name = "korvath-school-test"}, false) {}

protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        // The game's first start (its starting coins) happens here, not inside a test's count.
        (void)OpenSession();
        school.Recruit = RecruitInfo{3};
        school.Receptions = std::vector<ReceptionInfo>{ReceptionInfo::Create(0)};
        school.Arenas.emplace();
        Engine::Random::Seed(11);
    }
    void TearDown() override { Stop(); }
    // The scene reads the controller's school, as in the game.
    void Enter() {
        Session().SchoolState() = school;
        Session().EnterMode(std::make_unique<BusinessMode>(), {});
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
            GameTestHost::Frames(1, step);
            if (spawning) Session().OnUpdate(static_cast<float>(step), 0);
        }
    }
    [[nodiscard]] static std::string ReadTable(const std::string& name) { return Testing::ReadTable(name); }
    template <typename TRow>
    static void Load(const std::string& name, const std::string& text) {
        LoadTable<TRow>(name, text);
    }
    template <typename TRow>
    static void Load(const std::string& name) {
        LoadTable<TRow>(name);
    }

    SchoolInfo school;
};

}  // namespace Korvath::Testing
