// The whole game over the shipped assets and a fresh save, with the stealth run
// entered the way a player enters it: a tap on the resource bar's switch. Fingers
// press the screen's buttons at their places; helpers reach the run's roles by
// their ids through the mode.
#pragma once

#include "../../HeadlessOptions.h"
#include "../../ui/ScreenTestHost.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputEvent.h"
#include "engine/render/GlobalLight.h"
#include "framework/datatable/DataTableManager.h"
#include "game/camera/BICamera.h"
#include "game/data/DRAssassinate.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEntry.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/modes/stealth/AssEnemy.h"
#include "game/modes/stealth/AssassinateForm.h"
#include "game/modes/stealth/AssassinateMode.h"
#include "game/modes/stealth/Hero.h"
#include "game/school/BusinessMode.h"
#include "game/ui/SourceBarForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Korvath::Testing {

class StealthRun : public ::testing::Test {
protected:
    static constexpr int HideFinger = 1;

    void SetUp() override {
        m_DataDir = std::filesystem::temp_directory_path() / ("korvath-stealth-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_DataDir);
        Engine::Random::Seed(7);
        m_Listener = Engine::Log::AddListener([this](Engine::LogLevel level, std::string_view line) {
            if (level >= Engine::LogLevel::Error) errors.emplace_back(line);
        });
        Engine::ApplicationOptions options = HeadlessOptions(m_DataDir.filename().string());
        options.language = "en";
        m_App = std::make_unique<Engine::Application>(options);
        ASSERT_EQ(m_App->Start(), 0);
        m_Game = std::make_unique<GameBootstrap>(*m_App);
        m_Game->StartGame({.onEnter = [](ProcedureMain& main) { GameController::Instance().OnEnter(&main); },
                           .onUpdate = [](float elapsed, float real) { GameController::Instance().OnUpdate(elapsed, real); },
                           .onLeave = [](bool isShutdown) { GameController::Instance().OnLeave(isShutdown); }});
        // The controller is made by the main procedure, after the tables are loaded.
        ASSERT_TRUE(FramesUntil([] { return dynamic_cast<ProcedureMain*>(GameEntry::Procedure().CurrentProcedure()) != nullptr; }, 600));
        ASSERT_TRUE(FramesUntil([] { return InSchool() && GameController::Instance().SourceBarFormSerialId(); }, 300));
        Frames(5);
    }
    void TearDown() override {
        m_Game.reset();
        m_App.reset();
        Engine::Log::RemoveListener(m_Listener);
        std::filesystem::remove_all(m_DataDir);
    }

    // The run's sections from this table text instead of the shipped one (call before Enter).
    static void UseCourse(const std::string& tableText) {
        auto& tables = GameEntry::DataTable();
        tables.DestroyDataTable<DRAssassinate>();
        std::string error;
        ASSERT_TRUE(tables.CreateDataTable<DRAssassinate>().ParseText(tableText, "Assassinate", error)) << error;
    }

    // Taps the stealth switch and waits until the hero, the three guards and the screen are there.
    void Enter() {
        Tap(SwitchPosition());
        ASSERT_TRUE(FramesUntil([] { return Mode() != nullptr && Mode()->RoleFlag() == 4 && Form() != nullptr; }));
        // The props (scan indicators, fog) arrive with their templates.
        Frames(2);
    }

    static bool InSchool() {
        const auto* school = dynamic_cast<const BusinessMode*>(GameController::Instance().GameMode());
        return school != nullptr && school->GameScene() != nullptr;
    }
    static AssassinateMode* Mode() { return dynamic_cast<AssassinateMode*>(GameController::Instance().GameMode()); }
    static AssassinateForm* Form() { return Mode() != nullptr ? Mode()->AssForm() : nullptr; }
    static Hero& TheHero() { return *Mode()->AssHero(); }
    static AssEnemy* Guard(int index) { return Mode()->Guard(index); }
    static AssEnemy* Current() { return Mode()->TargetEnemyIndex() < 3 ? Guard(Mode()->TargetEnemyIndex()) : nullptr; }
    static float HeroX() { return TheHero().CachedNode().Position().x; }
    static float CameraX() { return GameEntry::MoveCamera()->GetPosition().x; }
    static float Light() { return GameEntry::GlobalLight()->Intensity(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_App->Loop().Tick(Engine::Application::FrameSeconds);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / Engine::Application::FrameSeconds + 0.5f)); }
    template <typename F>
    bool FramesUntil(F&& condition, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }
    [[nodiscard]] std::uint64_t Frame() const { return m_App->Loop().Clock().FrameCount(); }
    // The frame that will take an event queued now, as a recording numbers it.
    [[nodiscard]] std::uint64_t NextInputFrame() { return m_App->Services().Input().Frame() + 1; }

    void Touch(Engine::InputEventType type, Engine::Vector2 at, int finger = 0) {
        m_App->Services().Input().Enqueue({.type = type, .fingerId = finger, .position = at});
    }
    void Tap(Engine::Vector2 at) {
        Touch(Engine::InputEventType::TouchBegan, at);
        Frames(1);
        Touch(Engine::InputEventType::TouchEnded, at);
        Frames(1);
    }
    void Tap(const Engine::Node& node) { Tap(ScreenTestHost::ScreenPosition(node)); }
    // The hide button is held with its own finger, so other taps can come meanwhile.
    void PressHide() { Touch(Engine::InputEventType::TouchBegan, ScreenTestHost::ScreenPosition(*Form()->ShiftButton()), HideFinger); }
    void ReleaseHide() { Touch(Engine::InputEventType::TouchEnded, ScreenTestHost::ScreenPosition(*Form()->ShiftButton()), HideFinger); }
    void TapAttack() { Tap(*Form()->AttackButton()); }
    void Back() {
        m_App->Services().Input().Enqueue({.type = Engine::InputEventType::KeyDown, .key = Engine::Key::Back});
        Frames(1);
        m_App->Services().Input().Enqueue({.type = Engine::InputEventType::KeyUp, .key = Engine::Key::Back});
        Frames(1);
    }

    static Engine::Vector2 SwitchPosition() {
        const auto serial = GameController::Instance().SourceBarFormSerialId();
        const auto* bar = serial ? GameEntry::UI().GetUIForm(*serial) : nullptr;
        const Engine::Node* button = bar != nullptr ? bar->GetNode().Find("Switches/SwitchAssassinateButton") : nullptr;
        EXPECT_NE(button, nullptr);
        return button != nullptr ? ScreenTestHost::ScreenPosition(*button) : Engine::Vector2{};
    }

    std::vector<std::string> errors;

private:
    std::filesystem::path m_DataDir;
    std::unique_ptr<Engine::Application> m_App;
    std::unique_ptr<GameBootstrap> m_Game;
    int m_Listener = 0;
};

}  // namespace Korvath::Testing
