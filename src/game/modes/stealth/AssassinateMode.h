// The night stealth run. Entering shows the start section (which brings the
// hero) and the three guard sections (each brings its guard), opens the screen
// and pins the camera to the start of the street with gestures off. Once the
// hero and the three guards are shown, the mode judges the current guard every
// frame: facing left with the hero within ScanDistance it turns round (hero
// hiding) or catches him; facing right, the attack button is usable while the
// hero is within AttackDistance behind it, and walking into it (0.3) gets him
// caught. An attack kills the current guard; the win panel follows about a
// second after the third strike, the lose panel after the caught animation.
// Only the current guard can catch the hero; the others just patrol.
//
// The hide button's state lives on the screen's button and is handed to the hero
// every frame, so a button still held when the last visit ended cannot keep this
// visit's hero crouching. An attack is checked
// against the same facing and distance rules as the button when it arrives:
// the event is delivered a frame after the press, and by then the guard it was
// meant for may be dead and the next one far away.
//
// A strike pressed outside its window says "Too early!" and disarms the strike
// until the button has been let go for RearmSeconds: mashing the button never
// lands in the window. The run ends on the mini-games' result panel (a win pays
// in full, a loss a share by the guards struck); a first visit shows a hint.
#pragma once

#include "framework/event/EventSubscription.h"
#include "framework/event/GameEventArgs.h"
#include "game/entities/EntityRef.h"
#include "game/session/BaseMode.h"
#include "game/session/events/AssEventArgs.h"

#include <array>
#include <optional>

namespace Korvath {

class AssassinateForm;
class AssassinateLevel;
class AssassinateStart;
class AssEnemy;
class Hero;

class AssassinateMode final : public BaseMode {
public:
    static constexpr int Course = 1;
    static constexpr int Guards = 3;
    // Closer than this behind a guard that has its back turned, the hero has walked into it.
    static constexpr float WalkIntoDistance = 0.3f;
    // The dash ends this far past the guard.
    static constexpr float DashPast = 1.8f;
    static constexpr float WinDelay = 1;
    // Released this long after an early press, the strike is armed again.
    static constexpr float RearmSeconds = 0.4f;
    static constexpr GameModeKind ModeKind = GameModeKind::Assassinate;

    [[nodiscard]] GameModeKind Kind() const override { return ModeKind; }
    [[nodiscard]] bool Ready() const override { return true; }

    void Success();
    void Failure();
    [[nodiscard]] bool StrikeArmed() const { return m_RearmLeft <= 0; }
    [[nodiscard]] int EarlyStrikes() const { return m_EarlyStrikes; }

    [[nodiscard]] AssassinateStart* MapStart() const;
    [[nodiscard]] AssassinateLevel* MapLevel(int index) const;
    [[nodiscard]] AssassinateForm* AssForm() const;
    [[nodiscard]] Hero* AssHero() const;
    [[nodiscard]] AssEnemy* Guard(int index) const;
    [[nodiscard]] int RoleFlag() const { return m_RoleFlag; }
    [[nodiscard]] int ResultFlag() const { return m_ResultFlag; }
    [[nodiscard]] int TargetEnemyIndex() const { return m_TargetEnemyIndex; }
    [[nodiscard]] float SucCounter() const { return m_SucCounter; }
    [[nodiscard]] float ScanDistance() const { return m_ScanDistance; }
    [[nodiscard]] float AttackDistance() const { return m_AttackDistance; }

protected:
    void OnEnter(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;
    void OnShowEntitySuccess(const Framework::ShowEntitySuccessEventArgs& shown) override;

private:
    void OnAssEvent(const AssEventArgs& args);
    void ReadParameters();
    void ShowSections();
    void Catch(AssEnemy& guard);
    void SetAttackReady(bool ready) const;
    void Finish(bool won);
    // The current guard can be struck: its back is turned and the hero is within reach.
    [[nodiscard]] bool CanStrike(const AssEnemy& guard, const Hero& hero) const;

    EntityRef<AssassinateStart> m_MapStart;
    std::array<EntityRef<AssassinateLevel>, Guards> m_MapLevels{};
    int m_RoleFlag = 0;
    float m_ScanDistance = 3.5f;
    float m_AttackDistance = 1.2f;
    int m_ResultFlag = 0;
    int m_TargetEnemyIndex = 0;
    float m_SucCounter = -1;
    float m_RearmLeft = 0;
    int m_EarlyStrikes = 0;
    bool m_Finished = false;
    bool m_ShowHint = false;
    Framework::EventSubscription m_AssEvent;
};

}  // namespace Korvath
