// The whole game over the shipped assets and a fresh save, with the stealth run
// entered the way a player enters it: a tap on the resource bar's switch. Fingers
// press the screen's buttons at their places; helpers reach the run's roles by
// their ids through the mode.
#pragma once

#include "../../GameTestHost.h"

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
#include "game/entry/GameEntry.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/modes/ResultForm.h"
#include "game/modes/stealth/AssEnemy.h"
#include "game/ui/UIExtension.h"
#include "game/modes/stealth/AssassinateForm.h"
#include "game/modes/stealth/AssassinateMode.h"
#include "game/modes/stealth/Hero.h"
#include "game/school/BusinessMode.h"
#include "game/ui/SourceBarForm.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvath::Testing {

class StealthRun : public ::testing::Test, public GameTestHost {
protected:
    static constexpr int HideFinger = 1;

    StealthRun() : GameTestHost({.name = "korvath-stealth", .ads = Engine::DesktopAdAnswer::Succeed}, false) {}
    void SetUp() override {
        Engine::Random::Seed(7);
        ASSERT_NO_FATAL_FAILURE(Start());
        // The start-up chain the executable runs; the main procedure opens the session.
        Game().StartGame();
        ASSERT_TRUE(FramesUntil([] { return dynamic_cast<ProcedureMain*>(GameEntry::Procedure().CurrentProcedure()) != nullptr; }, 600));
        ASSERT_TRUE(FramesUntil([] { return InSchool() && GameController::Instance().SourceBarFormSerialId(); }, 300));
        Frames(5);
    }
    void TearDown() override { Stop(); }

    // The run's sections from this table text instead of the shipped one (call before Enter).
    static void UseCourse(const std::string& tableText) { LoadTable<DRAssassinate>("Assassinate", tableText); }

    // Taps the stealth switch and waits until the hero, the three guards and the screen are there.
    void Enter() {
        // The school settles for a frame after its catch-up before the bar takes a tap.
        Frames(2);
        Tap(SwitchPosition());
        ASSERT_TRUE(FramesUntil([] { return Mode() != nullptr && Mode()->RoleFlag() == 4 && Form() != nullptr; }));
        // The props (scan indicators, fog) arrive with their templates.
        Frames(2);
    }

    static bool InSchool() {
        const auto* school = GameController::Instance().Mode<BusinessMode>();
        // and whatever it ran meanwhile has been played through
        const OfflineProgress* catchUp = GameController::Instance().Offline();
        return school != nullptr && school->GameScene() != nullptr && (catchUp == nullptr || !catchUp->CatchingUp());
    }
    static AssassinateMode* Mode() { return GameController::Instance().Mode<AssassinateMode>(); }
    static AssassinateForm* Form() { return Mode() != nullptr ? Mode()->AssForm() : nullptr; }
    // The run's result panel, once it is open.
    static ResultForm* Result() { return dynamic_cast<ResultForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::ResultForm)); }
    static Hero& TheHero() { return *Mode()->AssHero(); }
    static AssEnemy* Guard(int index) { return Mode()->Guard(index); }
    static AssEnemy* Current() { return Mode()->TargetEnemyIndex() < 3 ? Guard(Mode()->TargetEnemyIndex()) : nullptr; }
    static float HeroX() { return TheHero().CachedNode().Position().x; }
    static float CameraX() { return GameEntry::MoveCamera()->GetPosition().x; }
    static float Light() { return GameEntry::GlobalLight()->Intensity(); }

    [[nodiscard]] std::uint64_t Frame() { return App().Loop().Clock().FrameCount(); }
    // The frame that will take an event queued now, as a recording numbers it.
    [[nodiscard]] std::uint64_t NextInputFrame() { return App().Services().Input().Frame() + 1; }

    void Touch(Engine::InputEventType type, Engine::Vector2 at, int finger = 0) { Input({.type = type, .fingerId = finger, .position = at}); }
    void Tap(Engine::Vector2 at) {
        Touch(Engine::InputEventType::TouchBegan, at);
        Frames(1);
        Touch(Engine::InputEventType::TouchEnded, at);
        Frames(1);
    }
    void Tap(const Engine::Node& node) { Tap(ScreenPosition(node)); }
    // The hide button is held with its own finger, so other taps can come meanwhile.
    void PressHide() { Touch(Engine::InputEventType::TouchBegan, ScreenPosition(*Form()->ShiftButton()), HideFinger); }
    void ReleaseHide() { Touch(Engine::InputEventType::TouchEnded, ScreenPosition(*Form()->ShiftButton()), HideFinger); }
    void TapAttack() { Tap(*Form()->AttackButton()); }
    void Back() {
        Input({.type = Engine::InputEventType::KeyDown, .key = Engine::Key::Back});
        Frames(1);
        Input({.type = Engine::InputEventType::KeyUp, .key = Engine::Key::Back});
        Frames(1);
    }

    static Engine::Vector2 SwitchPosition() {
        const auto serial = GameController::Instance().SourceBarFormSerialId();
        const auto* bar = serial ? GameEntry::UI().GetUIForm(*serial) : nullptr;
        const Engine::Node* button = bar != nullptr ? bar->GetNode().Find("Switches/SwitchAssassinateButton") : nullptr;
        EXPECT_NE(button, nullptr);
        return button != nullptr ? ScreenPosition(*button) : Engine::Vector2{};
    }
};

}  // namespace Korvath::Testing
