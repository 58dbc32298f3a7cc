// Every mode is entered and left the same way: what a mode opened is closed on
// leaving even if it was still loading, and a switch forced from outside (not
// through a screen of the mode) takes every pop-up along with the mode.
#include "../GameTestHost.h"

#include "engine/core/Random.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "game/entry/AssetUtility.h"
#include "game/camera/BICamera.h"
#include "game/flow/GameController.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/school/BusinessMode.h"
#include "game/school/GameScene.h"
#include "game/school/GameSceneConfigs.h"
#include "game/school/TrainingArea.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIGroups.h"

#include <gtest/gtest.h>

namespace Korvath {
namespace {

class ModeLifecycle : public ::testing::Test, public Testing::GameTestHost {
protected:
    ModeLifecycle() : GameTestHost({.name = "korvath-mode-lifecycle"}, false) {}
    void SetUp() override {
        Engine::Random::Seed(3);
        ASSERT_NO_FATAL_FAILURE(Start());
        Game().StartGame();
        ASSERT_TRUE(FramesUntil([] { return dynamic_cast<ProcedureMain*>(GameEntry::Procedure().CurrentProcedure()) != nullptr; }, 600));
        ASSERT_TRUE(FramesUntil(InSchool, 300));
    }
    static GameController& Controller() { return GameController::Instance(); }
    static bool InSchool() { return SchoolStands(); }
    static std::size_t Shown(const char* group) { return GameEntry::UI().GetUIForms(group).size(); }
    static void Enter(GameModeKind kind) {
        switch (kind) {
            case GameModeKind::Assassinate: Controller().EnterAssassinateMode(); break;
            case GameModeKind::ClimbTower: Controller().EnterClimbTowerMode(); break;
            case GameModeKind::Battle: Controller().EnterBattleMode(); break;
            default: break;
        }
    }
};

TEST_F(ModeLifecycle, EnteringAndLeavingAMiniGameInOneFrameLeavesNoneOfItsScreens) {
    for (const GameModeKind kind : {GameModeKind::Assassinate, GameModeKind::ClimbTower, GameModeKind::Battle}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Enter(kind);
        ASSERT_EQ(Controller().CurrentMode(), kind);
        Controller().EnterBusinessMode();
        ASSERT_TRUE(FramesUntil(InSchool, 300));
        Frames(30);
        EXPECT_EQ(Shown(UIGroups::Game), 0u) << "a screen of the mini-game stands over the school";
        EXPECT_FALSE(GameEntry::MoveCamera()->DisableGesture());
        // And a visit of some length still leaves nothing behind.
        Enter(kind);
        Frames(90);
        Controller().EnterBusinessMode();
        ASSERT_TRUE(FramesUntil(InSchool, 300));
        Frames(30);
        EXPECT_EQ(Shown(UIGroups::Game), 0u);
    }
}

// The mini-games play their own theme; back in the school its theme returns.
TEST_F(ModeLifecycle, TheMiniGamesPlayTheAdventureThemeAndTheSchoolItsOwn) {
    const auto playing = [](const char* theme) { return GameEntry::Sound().IsPlayingAsset(AssetUtility::GetMusicAsset(theme), "Music"); };
    EXPECT_TRUE(playing("MainMusic"));
    for (const GameModeKind kind : {GameModeKind::Assassinate, GameModeKind::ClimbTower, GameModeKind::Battle}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Enter(kind);
        Frames(5);
        EXPECT_TRUE(playing("Adventure"));
        EXPECT_FALSE(playing("MainMusic"));
        Controller().EnterBusinessMode();
        ASSERT_TRUE(FramesUntil(InSchool, 300));
        EXPECT_TRUE(playing("MainMusic"));
        EXPECT_FALSE(playing("Adventure"));
    }
}

TEST_F(ModeLifecycle, AForcedSwitchClosesEveryPopupOpenOrStillLoading) {
    const GameScene& scene = *Controller().Mode<BusinessMode>()->GameScene();
    const TrainingArea& plot = *scene.Configs()->TrainingAreas[0];
    TapAt(GameEntry::MoveCamera()->CurrentCamera()->WorldToScreen(plot.ClickCentre()));
    ASSERT_TRUE(FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::BuildForm); }));
    // A second pop-up asked for in the frame of the switch is still loading when it comes.
    ASSERT_TRUE(UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SettingForm));
    Controller().EnterClimbTowerMode();
    Frames(30);
    EXPECT_EQ(Shown(UIGroups::Popup), 0u) << "a pop-up of the school stays open inside the tower";
    EXPECT_FALSE(UIExtension::IsLoadingUIForm(GameEntry::UI(), UIFormId::SettingForm));
    Controller().EnterBusinessMode();
    ASSERT_TRUE(FramesUntil(InSchool, 300));
    Frames(30);
    EXPECT_EQ(Shown(UIGroups::Popup), 0u);
}

}  // namespace
}  // namespace Korvath
