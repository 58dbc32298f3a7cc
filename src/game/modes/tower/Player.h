// The duel's player: an aim line swings in front of him between m_MinAngle and
// m_MaxAngle at m_RotateSpeed, a tap throws along it, and after a kill he
// jumps along the scene's jump curve (the camera following) onto the floor
// where the enemy stood, then turns to face the other tower.
#pragma once

#include "game/modes/tower/TargetableEntity.h"

#include "engine/tween/TweenHandle.h"

namespace Korvath {

class Player : public TargetableEntity {
public:
    static constexpr float JumpSeconds = 0.45f;
    // The curve ends this far below the landing point, so the feet settle on the floor.
    static constexpr float JumpLanding = 0.2f;

    [[nodiscard]] bool Aiming() const { return m_Aiming; }
    [[nodiscard]] float RotateSpeed() const { return m_RotateSpeed; }
    // The aim line's swing, degrees a second: quicker enemy by enemy.
    void SetRotateSpeed(float degreesPerSecond) { m_RotateSpeed = degreesPerSecond; }
    [[nodiscard]] bool Jumping() const { return m_Jumping; }
    // The aim line's angle in degrees, -180 to 180: m_MinAngle (-60) up to m_MaxAngle (0).
    [[nodiscard]] float AimAngle() const;
    // Where a dart thrown now flies, as the line is drawn (a mirrored player's too),
    // as long as the player's x scale: the player's dart is that much faster.
    [[nodiscard]] Engine::Vector3 AimDirection() const;

    // Throws along the aim line; nothing while the line is hidden.
    void Attack();
    // Along the scene's jump path when there is one, else at once.
    void JumpTo(const Engine::Vector3& target, int towords, class SplinePath* path = nullptr);
    void ArrivedTarget(const Engine::Vector3& target, int towords);
    void ActiveAimLine(bool active);

    // Shown in "Background" at priority 90 from the Entity table's row of the record (type 16).
    static void ShowPlayer(std::shared_ptr<TargetableEntityData> data);

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;
    [[nodiscard]] int BodyLayer() const override;

private:
    Engine::Node* m_AimLine = nullptr;
    float m_RotateSpeed = 30;
    float m_MinAngle = -60;
    float m_MaxAngle = 0;
    int m_Direction = 1;
    bool m_Aiming = false;
    bool m_Jumping = false;
    float m_DistanceFromCamera = 0;
    Engine::TweenHandle m_Jump;
};

}  // namespace Korvath
