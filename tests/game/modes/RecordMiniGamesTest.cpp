// Makes the recorded mini-game sessions that CTest replays through the korvath
// executable (tests/game/fixtures/input/*.txt): bots play the real game over a
// fresh data folder, through real touches, while the input system's events are
// written as a recording. They are disabled: run them again when the school's
// start or a mini-game's timing changes, with
//   KORVATH_RECORD_DIR=tests/game/fixtures/input build/tests/game_tests
//       --gtest_also_run_disabled_tests --gtest_filter='RecordMiniGames.*'
// The executable replays a recording the same way only because both start the
// same game with the same seed and step.
#include "../GameTestHost.h"

#include "engine/input/InputRecorder.h"
#include "framework/procedure/ProcedureManager.h"
#include "game/flow/GameController.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/modes/ResultForm.h"
#include "game/modes/battle/BattleMode.h"
#include "game/modes/battle/BattleScene.h"
#include "game/modes/battle/DefendForm.h"
#include "game/modes/stealth/AssEnemy.h"
#include "game/modes/stealth/AssassinateForm.h"
#include "game/modes/stealth/AssassinateMode.h"
#include "game/modes/stealth/Hero.h"
#include "game/modes/tower/ClimbTowerMode.h"
#include "game/modes/tower/Enemy.h"
#include "game/modes/tower/Player.h"
#include "game/school/BusinessMode.h"
#include "game/ui/UIExtension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

namespace Korvath {
namespace {

using Engine::InputEventType;
using Engine::Vector2;

// The resource bar's switches and a tap in the middle of the tower scene, design pixels.
constexpr Vector2 BattleSwitch{340, 130}, StealthSwitch{540, 130}, TowerSwitch{740, 130}, SceneTap{540, 760};

// The recording fixture. Record starts the game, attaches a listener that writes each input event
// to a file, waits for the school and then runs the play callback of the test. PlayStealth,
// PlayBattle and PlayTower are the bots: on each pass they read the live mode and answer with
// touches at screen positions, never by calling the mode's actions. What they do therefore passes
// through the input system and reaches the recording. Waiting counts too, since every Frames call
// moves the game on between two recorded events.
class RecordMiniGames : public ::testing::Test, public Testing::GameTestHost {
protected:
    RecordMiniGames() : GameTestHost({.name = "korvath-record"}, false) {}

    // The file is called after name, not after the test. An ASSERT that fails inside play leaves
    // only that callback, so Record still goes on to detach the listener and print the path.
    void Record(const std::string& name, const std::string& about, const std::function<void()>& play) {
        const char* dir = std::getenv("KORVATH_RECORD_DIR");
        // With KORVATH_RECORD_DIR set to tests/game/fixtures/input and the name Battle this gives
        // tests/game/fixtures/input/Battle.txt; without the variable the file goes to the binary
        // folder. The stream creates no folders, so the directory must exist, and a file already
        // there is overwritten.
        const std::string path = std::string(dir != nullptr ? dir : KORVATH_BINARY_DIR) + "/" + name + ".txt";
        ASSERT_NO_FATAL_FAILURE(Start());
        std::ofstream out(path);
        Engine::InputRecorder recorder(out, App().Loop().Clock());
        // Written before the listener is attached, so no event can land ahead of the description.
        // The texts passed in begin each line with # and end with a newline.
        out << about;
        // Attached before StartGame, so input is captured from start-up on. The lambda holds the
        // local recorder by reference, which is why the listener is emptied again at the end.
        App().Services().Input().SetEventListener([&](const Engine::InputEvent& e, std::uint64_t frame) { recorder.Record(e, frame); });
        Game().StartGame();
        ASSERT_TRUE(FramesUntil([] { return dynamic_cast<ProcedureMain*>(GameEntry::Procedure().CurrentProcedure()) != nullptr; }, 600));
        ASSERT_TRUE(FramesUntil(InSchool, 300));
        // These idle frames become the pause before the first touch of the recording.
        Frames(30);
        play();
        Frames(30);
        // The recorder and its stream die when this function returns, so the input system must
        // stop calling them first.
        App().Services().Input().SetEventListener({});
        std::printf("recorded %s\n", path.c_str());
    }

    static GameController& Controller() { return GameController::Instance(); }
    static bool InSchool() { return SchoolStands(); }
    // Null while no result panel is there. Callers wait both for it to come and, after Retry, for
    // it to go.
    static ResultForm* Result() { return dynamic_cast<ResultForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::ResultForm)); }

    // Only sends the event; the caller has to run a frame afterwards. The finger number lets
    // PlayStealth hold the hide button with finger 1 while finger 0 strikes.
    void Touch(InputEventType type, Vector2 at, int finger = 0) { Input({.type = type, .fingerId = finger, .position = at}); }
    // Press and release fall in separate frames, so a tap costs two frames. Loops that tap
    // therefore skip their own Frames(1) for that pass.
    void TapOn(Vector2 at) {
        Touch(InputEventType::TouchBegan, at);
        Frames(1);
        Touch(InputEventType::TouchEnded, at);
        Frames(1);
    }
    void BackKey() {
        Input({.type = InputEventType::KeyDown, .key = Engine::Key::Back});
        Frames(1);
        Input({.type = InputEventType::KeyUp, .key = Engine::Key::Back});
        Frames(1);
    }
    // Waits for the result panel to have popped in, and taps its Retry.
    void Retry() {
        ASSERT_TRUE(FramesUntil([] { return Result() != nullptr; }, 300));
        Frames(40);
        // The position is read after the pause, once the panel has settled, and not when the panel
        // is first seen.
        TapOn(ScreenPosition(*Result()->RetryButton()));
    }

    // Stealth: hides while the current guard looks his way within sight, strikes
    // in the window (or mashes Strike ten times a second from the start).
    void PlayStealth(bool mash) {
        // Looks the mode up on each call instead of keeping a pointer across frames.
        const auto mode = [] { return Controller().Mode<AssassinateMode>(); };
        // The loop below uses the mode and its form without checking them, so both must exist
        // before it begins.
        ASSERT_TRUE(FramesUntil([&] { return mode() != nullptr && mode()->RoleFlag() == 4 && mode()->AssForm() != nullptr; }));
        Frames(2);
        bool hiding = false;
        // Stops at a result or once the target index reaches 3, so guards 0 to 2 are played. The
        // cap counts passes, not frames: a pass that taps takes two frames.
        for (int frame = 0; frame < 2400 && mode()->ResultFlag() == 0 && mode()->TargetEnemyIndex() < 3; ++frame) {
            AssassinateForm& form = *mode()->AssForm();
            const Vector2 hide = ScreenPosition(*form.ShiftButton()), strike = ScreenPosition(*form.AttackButton());
            AssEnemy* guard = mode()->Guard(mode()->TargetEnemyIndex());
            const Hero* hero = mode()->AssHero();
            if (guard != nullptr && hero != nullptr && !guard->DeadFlag()) {
                // Positive while the guard stands to the right of the hero.
                const float gap = guard->X() - hero->CachedNode().Position().x;
                // Hiding begins 0.6 before the scan distance: were that 3, the finger would go
                // down at a gap below 3.6. It stays down until the guard turns away, and the
                // hiding flag keeps the press from being sent twice.
                if (!hiding && guard->ToLeft() && gap < mode()->ScanDistance() + 0.6f) {
                    Touch(InputEventType::TouchBegan, hide, 1);
                    hiding = true;
                } else if (hiding && !guard->ToLeft()) {
                    Touch(InputEventType::TouchEnded, hide, 1);
                    hiding = false;
                }
            }
            if (mash) {
                // A cycle of three frames: press, release, rest. At 30 frames a second that is ten
                // strikes a second.
                if (frame % 3 == 0) Touch(InputEventType::TouchBegan, strike);
                else if (frame % 3 == 1) Touch(InputEventType::TouchEnded, strike);
                Frames(1);
            } else if (form.AttackReady() && hero != nullptr && !hero->Attacking() && guard != nullptr &&
                       guard->X() - hero->CachedNode().Position().x < 1.2f) {
                TapOn(strike);
            } else {
                // Every branch runs at least one frame, otherwise the loop would spin on an
                // unchanged game.
                Frames(1);
            }
        }
        // The loop can end with the finger still down; lifting it here closes the touch in the
        // recording.
        if (hiding) Touch(InputEventType::TouchEnded, ScreenPosition(*mode()->AssForm()->ShiftButton()), 1);
    }

    // Battle: calls the squad, answers every ring in time (or never), attacks twice.
    void PlayBattle(bool defend) {
        const auto scene = [] {
            const BattleMode* mode = Controller().Mode<BattleMode>();
            return mode != nullptr ? mode->Scene() : nullptr;
        };
        const auto form = [](UIFormId id) { return UIExtension::GetUIForm(GameEntry::UI(), id); };
        ASSERT_TRUE(FramesUntil([&] { return form(UIFormId::CallForm) != nullptr; }, 900));
        Frames(20);
        for (int call = 0; call < 3; ++call) {
            TapOn(ScreenPosition(*form(UIFormId::CallForm)->GetNode().Find("Frame/BtnCall")));
            Frames(10);
        }
        for (int frame = 0; frame < 30 * 60 && scene() != nullptr && !scene()->Outcome(); ++frame) {
            // The tap goes out on the first pass with no more than 0.05 left before the ring
            // closes. Answered prevents a second tap on the same ring, and with defend false the
            // branch is never taken.
            if (auto* ring = dynamic_cast<DefendForm*>(form(UIFormId::DefendForm)); ring != nullptr && !ring->Answered() && defend &&
                ring->Elapsed() >= DefendForm::CloseSeconds - 0.05f) {
                TapOn(ScreenPosition(*ring->TapArea()));
                continue;
            }
            // Both attacks are sent from this one block. After the first the count is no longer 0,
            // so the block is not entered again and the loop only waits for the outcome.
            if (auto* attack = form(UIFormId::AttackForm); attack != nullptr && scene()->AttackCount() == 0) {
                Frames(30);
                TapOn(ScreenPosition(*attack->GetNode().Find("Frame/BtnAttack")));
                ASSERT_TRUE(FramesUntil([&] { return scene()->AttackCount() == 1; }, 5));
                Frames(90);
                // The form is looked up again because 90 frames have passed and it may have
                // closed; then the second tap is left out.
                if (auto* again = form(UIFormId::AttackForm)) TapOn(ScreenPosition(*again->GetNode().Find("Frame/BtnAttack")));
                continue;
            }
            Frames(1);
        }
    }

    // Tower: throws when the aim line points at the enemy's middle (or never).
    void PlayTower(bool throwing) {
        const auto mode = [] { return Controller().Mode<ClimbTowerMode>(); };
        for (int frame = 0; frame < 30 * 120 && mode() != nullptr && mode()->Playing(); ++frame) {
            const Player* player = mode()->GetPlayer();
            const Enemy* enemy = mode()->GetEnemy();
            if (throwing && player != nullptr && enemy != nullptr && enemy->Ready() && player->Aiming() && !player->Jumping()) {
                const Engine::Vector3 from = player->WeaponPosition()->Position(), at = enemy->CachedNode().Position();
                const Engine::Vector3 aim = player->AimDirection();
                // The aim height is the enemy's position plus half of 1.5 times the collider
                // height: a height of 2 gives 1.5 above the position.
                const float middle = at.y + enemy->Collider()->Size().y * 1.5f / 2;
                // Follows the aim line to the enemy's x and compares heights. From (0, 1) with aim
                // (1, 0.5) and the enemy at x 4 the line is at 1 + 0.5 * 4 = 3; a middle of 2.8 is
                // 0.2 away, under 0.5, so the bot throws.
                if (std::abs(from.y + aim.y / aim.x * (at.x - from.x) - middle) < 0.5f) {
                    TapOn(SceneTap);
                    continue;
                }
            }
            Frames(1);
        }
    }
};

TEST_F(RecordMiniGames, DISABLED_StealthWin) {
    Record("StealthWin", "# A stealth run won by well-timed taps: hide while a guard looks, strike in the window;\n"
                         "# then Retry on the result panel starts a fresh run, left by the back key.\n", [&] {
        TapOn(StealthSwitch);
        PlayStealth(false);
        Retry();
        // The mode type is the same before and after Retry, so the mode check alone could pass at
        // once on the old run. The panel being gone shows that the restart has happened.
        ASSERT_TRUE(FramesUntil([] { return Controller().Mode<AssassinateMode>() != nullptr && Result() == nullptr; }, 60));
        Frames(60);
        BackKey();
    });
}

TEST_F(RecordMiniGames, DISABLED_StealthMash) {
    Record("StealthMash", "# A stealth run that hides well but mashes Strike ten times a second from the start:\n"
                          "# the strike stays disarmed and the hero walks into the first guard; Retry, then back.\n", [&] {
        TapOn(StealthSwitch);
        // Mashing changes only the strike finger; the hiding logic runs exactly as in the winning
        // run.
        PlayStealth(true);
        Retry();
        ASSERT_TRUE(FramesUntil([] { return Controller().Mode<AssassinateMode>() != nullptr && Result() == nullptr; }, 60));
        Frames(60);
        BackKey();
    });
}

TEST_F(RecordMiniGames, DISABLED_TowerWin) {
    Record("TowerDuel", "# The tower duel won by taps timed to the aim line on the shipped Tower row (ten kills,\n"
                        "# a quicker swing each kill); Retry starts a fresh duel, left by the back key. Back at\n"
                        "# the school, taps still work: the first empty plot, then a dart arena bought.\n", [&] {
        TapOn(TowerSwitch);
        // PlayTower's loop ends at once when there is no mode, so without this wait nothing would
        // be played.
        ASSERT_TRUE(FramesUntil([] { return Controller().Mode<ClimbTowerMode>() != nullptr; }, 60));
        PlayTower(true);
        Retry();
        ASSERT_TRUE(FramesUntil([] { return Controller().Mode<ClimbTowerMode>() != nullptr && Result() == nullptr; }, 60));
        Frames(60);
        BackKey();
        ASSERT_TRUE(FramesUntil(InSchool, 300));
        Frames(30);
        // Fixed points in the school layout, not looked up from buttons: if the plots or the
        // purchase screen move, these numbers must change with them.
        TapOn({270, 1240});
        Frames(30);
        TapOn({835, 1218});
    });
}

TEST_F(RecordMiniGames, DISABLED_TowerNeverThrows) {
    Record("TowerMiss", "# The tower duel lost by a player who never throws: the first enemy, kept waiting,\n"
                        "# throws first; after the fall the lose panel, Retry, then back.\n", [&] {
        TapOn(TowerSwitch);
        ASSERT_TRUE(FramesUntil([] { return Controller().Mode<ClimbTowerMode>() != nullptr; }, 60));
        // With throwing false the loop only runs frames until the duel is no longer playing.
        PlayTower(false);
        Retry();
        ASSERT_TRUE(FramesUntil([] { return Controller().Mode<ClimbTowerMode>() != nullptr && Result() == nullptr; }, 60));
        Frames(60);
        BackKey();
    });
}

TEST_F(RecordMiniGames, DISABLED_BattleWin) {
    Record("Battle", "# A battle won at a player's pace: the battle switch, three calls, every ring answered\n"
                     "# as it closes, two attacks; Retry starts a fresh fight, left by the back key.\n", [&] {
        TapOn(BattleSwitch);
        // No wait for the mode is needed before this call, since PlayBattle itself waits up to 900
        // frames for the call screen.
        PlayBattle(true);
        Retry();
        ASSERT_TRUE(FramesUntil([] { return Controller().Mode<BattleMode>() != nullptr && Result() == nullptr; }, 60));
        Frames(60);
        BackKey();
    });
}

TEST_F(RecordMiniGames, DISABLED_BattleLose) {
    Record("BattleLose", "# A battle lost by a player who calls the squad and then answers no ring: every throw\n"
                         "# gets through, the last trainee falls; Retry, then back.\n", [&] {
        TapOn(BattleSwitch);
        // False switches off only the answers to the rings; the three calls are still made.
        PlayBattle(false);
        Retry();
        ASSERT_TRUE(FramesUntil([] { return Controller().Mode<BattleMode>() != nullptr && Result() == nullptr; }, 60));
        Frames(60);
        BackKey();
    });
}

}  // namespace
}  // namespace Korvath
