// The stealth run's hero. He walks right on his own at 5 units a second, and the
// scene camera walks with him until its x reaches 32.4. While the mode tells him
// the hide button is held he crouches in a puff of fog. Told to attack, he
// dashes 15 units a second over the given distance and strikes once the
// animator has entered "Attack"; the strike usually lands mid-dash. A strike
// from hiding leaves the hide first (the dash is no hiding place), and if the
// animator has not reached "Attack" within StrikeLimit the strike lands anyway,
// so an attack always ends. Caught, he plays "Caught" for 0.6 s and is hidden.
#pragma once

#include "framework/entity/EntityManager.h"
#include "game/agents/Trainer.h"
#include "game/modes/stealth/StealthProp.h"

#include <functional>

namespace Korvath {

class Hero final : public Trainer {
public:
    static constexpr float WalkSpeed = 5;
    static constexpr float DashSpeed = 15;
    static constexpr float CameraStopX = 32.4f;
    static constexpr float RoleScale = 1.5f;
    static constexpr float CaughtSeconds = 0.6f;
    // Seconds between two footsteps of the walk (half a cycle of "Hero_Move").
    static constexpr float StepSeconds = 0.17f;
    // He stands this long before setting off: time to read the street (and the hint).
    static constexpr float StartSeconds = 1.5f;
    // The longest an attack waits for the animator's "Attack" before striking.
    static constexpr float StrikeLimit = 0.5f;

    [[nodiscard]] bool InMask() const { return m_InMask; }
    [[nodiscard]] bool Attacking() const { return m_Attacking; }
    [[nodiscard]] float AttackDistance() const { return m_AttackDistance; }
    // Whether the hide button is held, as the mode reads it from the screen each frame.
    void SetHideHeld(bool held) { m_HideHeld = held; }

    // Dash the distance and strike; ignored while an attack is under way. The
    // callback runs once, at the strike.
    void Attack(std::function<void()> callback, float distance);
    // The caught animation, then the hero is hidden and the callback runs.
    void KillHero(std::function<void()> callback);
    [[nodiscard]] bool InMovingAnimation() const;

protected:
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

private:
    Engine::Routine AttackCo();
    Engine::Routine KillHeroCo();
    void MoveRight(float step);
    void PlayFog() const;

    void LeaveHide();

    bool m_InMask = false;
    bool m_HideHeld = false;
    float m_StartLeft = 0;
    bool m_Attacking = false;
    float m_AttackDistance = -1;
    float m_StepTimer = 0;
    std::function<void()> m_Callback;
    Engine::NodeHandle m_PFog;
    PropOwner m_Props;
};

void ShowAssHero(Framework::EntityManager& entities, std::shared_ptr<TrainerData> data);

}  // namespace Korvath
