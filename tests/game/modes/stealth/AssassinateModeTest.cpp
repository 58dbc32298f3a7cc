// The stealth run played through its buttons: a player who hides at the right
// moments and strikes three times wins; one who never hides, or walks into a
// guard's back, is caught; every way out leads back to the same school.
#include "StealthRunFixture.h"

#include "engine/ui/Button.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/session/events/AssEventArgs.h"
#include "game/save/SchoolInfoJson.h"
#include "game/save/SettingExtension.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace Korvath {
namespace {

class AssassinateRun : public Testing::StealthRun {
protected:
    // What a careful player does, one frame at a time: hides when the current
    // guard looks (or is about to look) his way within sight, comes out once its
    // back is turned, and strikes as soon as the button lets him. Each frame also
    // checks the rules that hold all along the run.
    // Stops when the run is decided, after the third strike, or once `until` holds.
    void PlayCarefully(bool strike, const std::function<bool()>& until = [] { return false; }) {
        bool hiding = false;
        for (int i = 0; i < 2400 && Mode()->ResultFlag() == 0 && Mode()->TargetEnemyIndex() < 3 && !until(); ++i) {
            if (Mode()->TargetEnemyIndex() > static_cast<int>(strikes.size())) strikes.push_back(Frame());
            CheckAttackButtonFollowsTheRules();
            CheckRain();
            CheckCamera();
            AssEnemy* guard = Current();
            if (guard == nullptr || guard->DeadFlag()) {
                Frames(1);
                continue;
            }
            const float gap = guard->X() - HeroX();
            const bool looking = guard->ToLeft() || guard->Turning();
            if (!hiding && looking && gap < Mode()->ScanDistance() + 0.6f) {
                PressHide();
                hiding = true;
                presses.push_back(Frame() + 1);
            } else if (hiding && !looking) {
                ReleaseHide();
                hiding = false;
                releases.push_back(Frame() + 1);
            }
            if (strike && Form()->AttackReady() && !TheHero().Attacking()) {
                taps.push_back(Frame() + 1);
                TapAttack();
            } else {
                Frames(1);
            }
        }
        if (Mode()->TargetEnemyIndex() > static_cast<int>(strikes.size())) strikes.push_back(Frame());
        if (hiding) ReleaseHide();
    }

    // The button is interactable exactly while the current guard, alive, has its
    // back to the hero and the hero is within AttackDistance of it.
    void CheckAttackButtonFollowsTheRules() {
        const AssassinateMode& mode = *Mode();
        if (mode.ResultFlag() != 0 || mode.TargetEnemyIndex() > 2) return;
        const AssEnemy* guard = Current();
        if (guard == nullptr || guard->DeadFlag()) return;
        const bool expected = !guard->ToLeft() && HeroX() > guard->X() - mode.AttackDistance();
        // The mode decides in its update, before the roles move: one frame behind them.
        if (Form()->AttackReady() != expected && m_LastExpected == expected) ++buttonMismatches;
        m_LastExpected = expected;
    }
    // The camera goes with the hero's walk and dash until its x reaches 32.4, then stays.
    void CheckCamera() {
        if (Mode()->AssHero() == nullptr) return;
        const float camera = CameraX(), hero = HeroX();
        if (m_LastCamera) {
            const float moved = camera - *m_LastCamera, walked = hero - m_LastHero;
            const float expected = *m_LastCamera < Hero::CameraStopX ? walked : 0.0f;
            if (std::fabs(moved - expected) > 1e-4f) ++cameraMismatches;
        }
        m_LastCamera = camera;
        m_LastHero = hero;
        cameraStopped = cameraStopped || camera >= Hero::CameraStopX;
    }
    void CheckRain() {
        if (CameraX() >= AssassinateForm::RainStopX + 0.2f) rainPassed = true;
        if (rainPassed && Form()->RainShown()) ++rainAfterStop;
    }

    std::vector<std::uint64_t> presses, releases, taps, strikes;
    int buttonMismatches = 0;
    int cameraMismatches = 0;
    bool cameraStopped = false;
    bool rainPassed = false;
    int rainAfterStop = 0;

private:
    bool m_LastExpected = false;
    std::optional<float> m_LastCamera;
    float m_LastHero = 0;
};

std::string SchoolText() { return SchoolInfoJson::Write(GameController::Instance().School()); }

TEST_F(AssassinateRun, HidingAtTheRightMomentsAndStrikingThreeTimesWinsAboutASecondAfterTheLastStrike) {
    const std::string school = SchoolText();
    Enter();
    EXPECT_TRUE(Form()->RainShown());
    EXPECT_FALSE(Form()->AttackReady());
    EXPECT_TRUE(GameEntry::MoveCamera()->DisableGesture());
    PlayCarefully(true);
    ASSERT_EQ(Mode()->ResultFlag(), 0) << "caught at guard " << Mode()->TargetEnemyIndex();
    ASSERT_EQ(Mode()->TargetEnemyIndex(), 3);
    EXPECT_EQ(strikes.size(), 3u);
    EXPECT_GE(presses.size(), 1u) << "no guard ever looked: the run tests nothing";
    EXPECT_EQ(buttonMismatches, 0);
    EXPECT_EQ(cameraMismatches, 0);
    EXPECT_TRUE(cameraStopped) << "the run ended before the camera reached its stop";
    EXPECT_TRUE(rainPassed);
    EXPECT_EQ(rainAfterStop, 0) << "the rain came back";
    // The last strike has landed (the index is 3); the panel follows about a second later.
    const std::uint64_t struck = Frame();
    ASSERT_TRUE(FramesUntil([] { return (Result() != nullptr); }, 60));
    const double waited = static_cast<double>(Frame() - struck) * Engine::Application::FrameSeconds;
    EXPECT_NEAR(waited, AssassinateMode::WinDelay, 0.1);
    EXPECT_TRUE(Result()->Result().won);
    // Each struck guard falls and is gone two seconds later.
    Seconds(2.2f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Guard(i), nullptr) << "guard " << i;
    EXPECT_EQ(Mode()->ResultFlag(), 0);

    ASSERT_TRUE(FramesUntil([] { return Result()->BackButton()->ActiveInHierarchy(); }));
    Tap(*Result()->BackButton());
    ASSERT_TRUE(FramesUntil(InSchool));
    EXPECT_EQ(SchoolText(), school);
    EXPECT_FLOAT_EQ(Light(), 1.0f);
    EXPECT_FALSE(GameEntry::MoveCamera()->DisableGesture());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AssassinateRun, LightningFlashesTheNightStreetEveryTwoToFourSeconds) {
    Enter();
    PressHide();  // the hero waits at the start, so the run lasts
    EXPECT_FLOAT_EQ(Light(), 0.23f);
    std::vector<float> light;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        light.push_back(Light());
    }
    const auto first = std::find_if(light.begin(), light.end(), [](float l) { return l != 0.23f; });
    ASSERT_NE(first, light.end());
    const double start = static_cast<double>(first - light.begin()) * Engine::Application::FrameSeconds;
    EXPECT_GE(start, 2.0 - 0.1);
    EXPECT_LE(start, 4.0 + 0.1);
    // Up to 0.83, down to 0.33, up to 0.83, down to 0.23, 0.175 s each: the flash lasts 0.7 s.
    const auto flash = std::vector<float>(first, first + 24);
    EXPECT_FLOAT_EQ(*std::max_element(flash.begin(), flash.end()), 0.83f);
    EXPECT_FLOAT_EQ(*std::min_element(flash.begin() + 6, flash.begin() + 18), 0.33f);
    EXPECT_FLOAT_EQ(flash.back(), 0.23f);
    for (float l : light) {
        EXPECT_GE(l, 0.23f - 1e-6f);
        EXPECT_LE(l, 0.83f + 1e-6f);
    }
}

TEST_F(AssassinateRun, AHeroWhoNeverHidesIsCaughtAtTheFirstGuardAndTheBackKeyLeadsHome) {
    const std::string school = SchoolText();
    Enter();
    ASSERT_TRUE(FramesUntil([] { return Mode()->ResultFlag() != 0; }, 600));
    EXPECT_EQ(Mode()->TargetEnemyIndex(), 0);
    AssEnemy& first = *Guard(0);
    EXPECT_TRUE(first.ToLeft());
    EXPECT_LT(first.X() - HeroX(), Mode()->ScanDistance() + 0.01f);
    EXPECT_TRUE(FramesUntil([&] { return first.ExclamationMark() != nullptr; }, 3));
    EXPECT_EQ(first.QuestionObject(), nullptr);
    // The caught animation plays out, then the panel.
    EXPECT_TRUE(TheHero().CachedAnimation()->GetBool("Find"));
    Frames(static_cast<int>(Hero::CaughtSeconds / Engine::Application::FrameSeconds) - 3);
    EXPECT_FALSE((Result() != nullptr));
    ASSERT_TRUE(FramesUntil([] { return (Result() != nullptr); }, 10));
    EXPECT_FALSE(Result()->Result().won);
    EXPECT_EQ(Mode()->AssHero(), nullptr) << "the caught hero is hidden";
    // Every living guard stops where it stands.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Guard(i)->AssData(), nullptr) << "guard " << i;
    const float x = Guard(1)->X();
    Seconds(1);
    EXPECT_FLOAT_EQ(Guard(1)->X(), x);

    Back();
    ASSERT_TRUE(FramesUntil(InSchool));
    EXPECT_EQ(SchoolText(), school);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AssassinateRun, WalkingIntoAGuardsBackWithoutStrikingGetsTheHeroCaught) {
    Enter();
    PlayCarefully(false);
    ASSERT_EQ(Mode()->ResultFlag(), -1);
    EXPECT_EQ(Mode()->TargetEnemyIndex(), 0);
    const AssEnemy& first = *Guard(0);
    EXPECT_FALSE(first.ToLeft()) << "caught from behind, not seen";
    EXPECT_LT(first.X() - HeroX(), AssassinateMode::WalkIntoDistance);
    EXPECT_GE(presses.size(), 1u);
    EXPECT_EQ(buttonMismatches, 0);
}

// A strike with the hide button held once never ended: the animator had no way
// from hiding into the strike, and the hero, attacking for ever, never saw the
// release. The strike leaves the hide, lands, and the run goes on.
TEST_F(AssassinateRun, AStrikeWhileHidingFinishesAndTheRunGoesOn) {
    Enter();
    PlayCarefully(false, [] { return Form()->AttackReady(); });
    ASSERT_TRUE(Form()->AttackReady()) << "the first guard never turned its back within reach";
    PressHide();
    Frames(3);
    ASSERT_TRUE(TheHero().InMask());
    ASSERT_TRUE(Form()->AttackReady());
    TapAttack();
    ASSERT_TRUE(FramesUntil([] { return Mode()->TargetEnemyIndex() == 1; }, 30)) << "the strike never landed";
    EXPECT_TRUE(FramesUntil([] { return !TheHero().Attacking(); }, 30));
    EXPECT_TRUE(FramesUntil([] { return TheHero().InMask(); }, 10)) << "still held: he hides again after the strike";
    ReleaseHide();
    Frames(2);
    const float x = HeroX();
    Seconds(0.5f);
    EXPECT_GT(HeroX(), x + 1.0f) << "the hero walks on";
    EXPECT_EQ(Mode()->ResultFlag(), 0);
    PlayCarefully(true);
    EXPECT_EQ(Mode()->TargetEnemyIndex(), 3) << "and the run can still be won";
}

// The strike's window at the shipped tables: from the moment the button lights
// (back turned, within reach) to the moment the hero would walk into the guard.
// A player who strikes at the last moment measures all three guards.
TEST_F(AssassinateRun, EachGuardsStrikeWindowIsAtLeastThreeTenthsOfASecond) {
    Enter();
    std::vector<int> lit(3, 0);
    std::vector<bool> walkedAway(3, false);
    for (int i = 0; i < 2400 && Mode()->ResultFlag() == 0 && Mode()->TargetEnemyIndex() < 3; ++i) {
        const auto index = static_cast<std::size_t>(Mode()->TargetEnemyIndex());
        AssEnemy* guard = Current();
        if (guard == nullptr || guard->DeadFlag() || TheHero().Attacking()) {
            Frames(1);
            continue;
        }
        const float gap = guard->X() - HeroX();
        if (!Form()->HideHeld() && guard->ToLeft() && gap < Mode()->ScanDistance() + 0.6f) PressHide();
        else if (Form()->HideHeld() && !guard->ToLeft()) ReleaseHide();
        if (Form()->AttackReady()) ++lit[index];
        // At the edge of the window: the last frame before the walk-into; a guard
        // about to turn round (the end of its patrol) is struck at once instead.
        const bool edge = gap < AssassinateMode::WalkIntoDistance + 0.2f;
        if (Form()->AttackReady() && (edge || guard->Turning())) {
            walkedAway[index] = edge && !guard->Turning();
            TapAttack();
        } else {
            Frames(1);
        }
    }
    ASSERT_EQ(Mode()->ResultFlag(), 0) << "caught at guard " << Mode()->TargetEnemyIndex();
    ASSERT_EQ(Mode()->TargetEnemyIndex(), 3);
    int measured = 0;
    for (std::size_t g = 0; g < lit.size(); ++g) {
        if (!walkedAway[g]) continue;
        ++measured;
        const double seconds = lit[g] * Engine::Application::FrameSeconds;
        EXPECT_GE(seconds, 0.3) << "guard " << g + 1;
        std::printf("guard %zu: strike window %.3f s\n", g + 1, seconds);
    }
    EXPECT_GE(measured, 1) << "no guard was followed to the edge of its window";
}

// A press before the window says so and costs the moment: the strike is
// disarmed until the button has been let go for a while. Mashing it keeps it
// disarmed through the window, so the masher walks into the guard.
TEST_F(AssassinateRun, AnEarlyStrikeSaysSoAndMashingNeverLandsInTheWindow) {
    Enter();
    PressHide();
    Frames(2);
    TapAttack();
    Frames(1);
    EXPECT_TRUE(Form()->TooEarlyShown());
    EXPECT_EQ(Mode()->EarlyStrikes(), 1);
    EXPECT_FALSE(Mode()->StrikeArmed());
    Seconds(AssassinateMode::RearmSeconds + 0.1f);
    EXPECT_TRUE(Mode()->StrikeArmed()) << "let go long enough, it is armed again";
    EXPECT_EQ(Mode()->TargetEnemyIndex(), 0) << "and nobody was struck";
    ReleaseHide();
    Back();
    ASSERT_TRUE(FramesUntil(InSchool));

    // Ten presses a second from the start, hiding as well as a careful player.
    Enter();
    int frame = 0;
    for (int i = 0; i < 1200 && Mode()->ResultFlag() == 0 && Mode()->TargetEnemyIndex() == 0; ++i, ++frame) {
        AssEnemy* guard = Current();
        const bool looking = guard != nullptr && (guard->ToLeft() || guard->Turning());
        const float gap = guard != nullptr ? guard->X() - HeroX() : 99;
        if (!Form()->HideHeld() && looking && gap < Mode()->ScanDistance() + 0.6f) PressHide();
        else if (Form()->HideHeld() && !looking) ReleaseHide();
        if (frame % 3 == 0) Touch(Engine::InputEventType::TouchBegan, ScreenPosition(*Form()->AttackButton()));
        else if (frame % 3 == 1) Touch(Engine::InputEventType::TouchEnded, ScreenPosition(*Form()->AttackButton()));
        Frames(1);
    }
    EXPECT_EQ(Mode()->ResultFlag(), -1) << "the masher walked into the first guard's back";
    EXPECT_EQ(Mode()->TargetEnemyIndex(), 0);
    EXPECT_GT(Mode()->EarlyStrikes(), 0);
}

// The result's reward is credited once when the run ends; a watched reward video
// pays it a second time, and only once.
TEST_F(AssassinateRun, ALostRunPaysALittleAndAWatchedVideoPaysItAgainOnce) {
    const double coins = SettingExtension::GetCoinCount(GameEntry::Setting());
    const double jade = SettingExtension::GetJadeCoin(GameEntry::Setting());
    Enter();
    Seconds(4);  // never hides: caught at the first guard
    ASSERT_TRUE(FramesUntil([] { return Result() != nullptr; }, 120));
    const MiniGameReward reward = Result()->Result().reward;
    EXPECT_FALSE(Result()->Result().won);
    EXPECT_GT(reward.coins, 0);
    EXPECT_LT(reward.coins, MiniGameRewards::WinFloor) << "a loss pays a little";
    EXPECT_DOUBLE_EQ(SettingExtension::GetJadeCoin(GameEntry::Setting()), jade + reward.jade);
    ASSERT_TRUE(FramesUntil([] { return Result()->DoubleButton()->ActiveInHierarchy(); }));
    Frames(20);
    const double credited = SettingExtension::GetCoinCount(GameEntry::Setting());
    EXPECT_GE(credited, coins + reward.coins);
    Tap(*Result()->DoubleButton());
    ASSERT_TRUE(FramesUntil([] { return Result()->Doubled(); }, 30)) << "the video (answered by --ads) doubles it";
    Tap(*Result()->DoubleButton());
    Frames(10);
    EXPECT_DOUBLE_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), credited + reward.coins) << "paid again, once";
    EXPECT_DOUBLE_EQ(SettingExtension::GetJadeCoin(GameEntry::Setting()), jade + 2 * reward.jade);
    ASSERT_TRUE(FramesUntil([] { return Result()->Shown().coins == 2 * Result()->Result().reward.coins; }, 60)) << "counted up to the double";
}

TEST_F(AssassinateRun, TheHintShowsOnTheFirstVisitOnlyUntilItsRunEnds) {
    Enter();
    EXPECT_TRUE(Form()->HintShown());
    Seconds(4);  // never hides: caught at the first guard
    ASSERT_TRUE(FramesUntil([] { return Result() != nullptr; }, 120));
    EXPECT_FALSE(Form()->HintShown());
    Tap(*Result()->RetryButton());
    ASSERT_TRUE(FramesUntil([] { return Mode() != nullptr && Mode()->RoleFlag() == 4 && Form() != nullptr; }));
    EXPECT_EQ(Result(), nullptr) << "Retry starts a fresh run";
    EXPECT_EQ(Mode()->TargetEnemyIndex(), 0);
    EXPECT_FALSE(Form()->HintShown()) << "seen once is enough";
}

TEST_F(AssassinateRun, TheBackButtonLeavesAtAnyMomentAndAHeldHideButtonDoesNotFollowIntoTheNextVisit) {
    Enter();
    PressHide();
    Frames(3);
    ASSERT_TRUE(Form()->HideHeld());
    EXPECT_TRUE(TheHero().InMask());
    // Out through the screen's back button with the hide button still held; its release never comes.
    Tap(*Form()->BackButton());
    ASSERT_TRUE(FramesUntil(InSchool));
    Enter();
    EXPECT_FALSE(Form()->HideHeld()) << "the release lost with the last screen";
    const float x = HeroX();
    Seconds(Hero::StartSeconds + 0.5f);
    EXPECT_FALSE(TheHero().InMask());
    EXPECT_GT(HeroX(), x + 1.0f) << "the hero walks";
    Back();
    EXPECT_TRUE(FramesUntil(InSchool));
}

TEST_F(AssassinateRun, AnAttackThatArrivesLateNeverKillsTheNextGuardFromAfar) {
    Enter();
    const auto attack = [] {
        auto args = Framework::ReferencePool::Acquire<AssEventArgs>();
        args->Type = AssEventType::Attack;
        GameEntry::Event().Fire(std::move(args));
    };
    // Up to the first guard's back, within reach: two clicks arrive in one frame.
    PlayCarefully(false, [] { return Form()->AttackReady(); });
    ASSERT_TRUE(Form()->AttackReady()) << "the careful walk never got within reach";
    attack();
    attack();
    ASSERT_TRUE(FramesUntil([] { return Mode()->TargetEnemyIndex() == 1; }, 30));
    // One strike for two clicks; and a third click, late, finds the next guard far away.
    attack();
    Frames(2);
    EXPECT_EQ(Mode()->TargetEnemyIndex(), 1);
    ASSERT_NE(Guard(1), nullptr);
    EXPECT_GT(Guard(1)->X() - HeroX(), Mode()->AttackDistance());
    EXPECT_FALSE(Guard(1)->DeadFlag());
    EXPECT_FALSE(TheHero().Attacking());
    Seconds(0.5f);
    EXPECT_EQ(Mode()->TargetEnemyIndex(), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace Korvath
