/*
 * Swings the aim line, throws along it and carries the player to his next floor. ActiveAimLine
 * switches both the swing and the right to throw: Attack turns it off, and landing turns it on
 * again. JumpTo either follows the reshaped curve with a tween or moves the body at once, and both
 * ways end in ArrivedTarget, which releases the camera, gives the body back to the physics and
 * sets the facing.
 */
#include "game/modes/tower/Player.h"

#include "game/camera/BICamera.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/modes/tower/ClimbTowerMode.h"
#include "game/modes/tower/SplinePath.h"
#include "game/util/Utilities.h"

#include "engine/spline/SplineMove.h"

#include <cmath>

namespace Korvath {

void Player::ShowPlayer(std::shared_ptr<TargetableEntityData> data) {
    EntityExtension::ShowEntity<Player>(GameEntry::Entity(), std::string(Constant::Configs::BackgroundGroup), 90, std::move(data));
}

int Player::BodyLayer() const { return Constant::Layer::RoleLayerId(); }

void Player::OnInit(const std::any& userData) {
    TargetableEntity::OnInit(userData);
    // Stays null when the template lacks either node; the swing then stops, AimAngle gives
    // m_MinAngle and AimDirection gives a zero vector.
    m_AimLine = WeaponPosition() != nullptr ? WeaponPosition()->Find("AimLine") : nullptr;
}

void Player::OnShow(const std::any& userData) {
    TargetableEntity::OnShow(userData);
    SetName(Utilities::Text::Format("Player [{0}]", Id()));
    m_Direction = 1;
    if (m_AimLine != nullptr) m_AimLine->SetLocalEulerZ(m_MinAngle);
    ActiveAimLine(true);
    const BICamera* camera = GameEntry::MoveCamera();
    // The height kept between camera and player during a jump: a camera at y 8 over a player at y
    // 3 gives 5.
    m_DistanceFromCamera = camera != nullptr ? camera->GetPosition().y - CachedNode().Position().y : 0;
}

void Player::OnHide(bool isShutdown, const std::any& userData) {
    // The tween moves this node and its completion calls back into this object, so it must not
    // outlive the show.
    m_Jump.Kill();
    if (m_Jumping) {
        // The camera must not go on following a hidden body into the next mode.
        if (BICamera* camera = GameEntry::MoveCamera()) camera->FollowTarget(nullptr, {});
    }
    m_Jumping = false;
    // A jump cut short leaves the body kinematic, and the next show would then start without
    // gravity.
    if (Rigidbody() != nullptr) Rigidbody()->SetType(Engine::BodyType2D::Dynamic);
    TargetableEntity::OnHide(isShutdown, userData);
    ActiveAimLine(true);
}

// Brings the stored angle into the range the swing limits use: 300 becomes 120 and then -60, while
// 0 becomes -180 and then 0.
float Player::AimAngle() const {
    if (m_AimLine == nullptr) return m_MinAngle;
    // (-180, 180]: a = z - 180, then a - 180 when a > 0, else a + 180.
    float a = m_AimLine->LocalEulerZ() - 180;
    a = a > 0 ? a - 180 : a + 180;
    return a;
}

void Player::OnUpdate(float elapsed, float realElapsed) {
    TargetableEntity::OnUpdate(elapsed, realElapsed);
    if (!m_Aiming || m_AimLine == nullptr) return;
    const float a = AimAngle();
    // The direction is set at each limit rather than flipped, so a line that overshoots to -61
    // keeps turning back even if the next frame still finds it below -60.
    if (a <= m_MinAngle) m_Direction = 1;
    else if (a >= m_MaxAngle) m_Direction = -1;
    // At the default 30 degrees a second the 60 degree swing takes two seconds each way.
    m_AimLine->SetLocalEulerZ(a + m_RotateSpeed * static_cast<float>(m_Direction) * elapsed);
}

Engine::Vector3 Player::AimDirection() const {
    if (m_AimLine == nullptr) return {};
    // The line is drawn along its local -x from the hand; its world matrix carries the mirror.
    const Engine::Vector2 along = m_AimLine->LocalToWorld({-1, 0}) - m_AimLine->LocalToWorld({0, 0});
    const Engine::Vector2 unit = along.Normalized();
    // The world matrix has already applied the mirror, so only the size of the scale counts: -1.5
    // gives a direction of length 1.5, and Dart multiplies its speed by that length.
    const float speed = std::abs(CachedNode().LocalScale().x);
    return {unit.x * speed, unit.y * speed, 0};
}

void Player::Attack() {
    if (!m_Aiming) return;
    // Clears m_Aiming too, so further taps do nothing until the line is shown again.
    ActiveAimLine(false);
    TargetableEntity::Attack(AimDirection());
}

void Player::JumpTo(const Engine::Vector3& target, int towords, SplinePath* path) {
    Engine::Spline* spline = path != nullptr ? path->GetTrackLine(CachedNode().Position(), {target.x, target.y - JumpLanding, target.z})
                                             : nullptr;
    if (spline == nullptr) {
        // Without a curve the body is put one scaled collider height above the target: a size of 2
        // at scale 1.5 adds 3.
        const float height = Collider() != nullptr ? Collider()->Size().y * std::abs(CachedNode().LossyScale().y) : 0;
        if (Rigidbody() != nullptr) Rigidbody()->MovePosition({target.x, target.y + height});
        else CachedNode().SetPosition({target.x, target.y + height, CachedNode().Position().z});
        ArrivedTarget(target, towords);
        return;
    }
    ActiveAimLine(false);
    SetBool("TowerJump", true);
    if (BICamera* camera = GameEntry::MoveCamera()) camera->FollowTarget(&CachedNode(), {0, m_DistanceFromCamera, 0});
    // Carried along the curve, out of the physics' way until it lands.
    if (Rigidbody() != nullptr) Rigidbody()->SetType(Engine::BodyType2D::Kinematic);
    m_Jumping = true;
    // An earlier jump still running would pull the same node along its own curve.
    m_Jump.Kill();
    m_Jump = Engine::DOSpline(GameEntry::Engine().Tweens(), CachedNode(), *spline, JumpSeconds, Engine::Ease::OutQuad);
    // The target and facing are captured by value because the callback runs after JumpTo has
    // returned.
    m_Jump.OnComplete([this, target, towords] { ArrivedTarget(target, towords); });
}

void Player::ArrivedTarget(const Engine::Vector3& /*target*/, int towords) {
    m_Jumping = false;
    SetBool("TowerJump", false);
    if (BICamera* camera = GameEntry::MoveCamera()) camera->FollowTarget(nullptr, {});
    if (Rigidbody() != nullptr) {
        Rigidbody()->SetType(Engine::BodyType2D::Dynamic);
        Rigidbody()->SetVelocity({});
    }
    Engine::Vector3 scale = CachedNode().LocalScale();
    // Facing is the sign of the x scale. Dropping the old sign first makes the result independent
    // of the previous facing: -1.5 with towords 1 gives 1.5.
    scale.x = std::abs(scale.x) * static_cast<float>(towords);
    CachedNode().SetLocalScale(scale);
    ActiveAimLine(true);
}

void Player::ActiveAimLine(bool active) {
    if (m_AimLine != nullptr) m_AimLine->SetActive(active);
    m_Aiming = active;
}

}  // namespace Korvath
