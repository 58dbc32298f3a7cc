/*
 * Walks an enemy from where it is shown to its ready point and then leaves it standing. OnShow
 * clears the ready flag and works out the goal, and OnUpdate steers the body by its velocity until
 * the goal is near.
 */
#include "game/modes/tower/Enemy.h"

#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/util/Utilities.h"

namespace Korvath {

void Enemy::ShowEnemy(std::shared_ptr<TargetableEntityData> data) {
    EntityExtension::ShowEntity<Enemy>(GameEntry::Entity(), std::string(Constant::Configs::BackgroundGroup), 90, std::move(data));
}

int Enemy::BodyLayer() const { return Constant::Layer::EnemyLayerId(); }

void Enemy::OnShow(const std::any& userData) {
    TargetableEntity::OnShow(userData);
    SetName(Utilities::Text::Format("Enemy [{0}]", Id()));
    m_Ready = false;
    if (!TargetData()) return;
    const Engine::Vector3& ready = TargetData()->ReadyPosition;
    // Takes its height from the position the base OnShow has just set, so that call must come
    // first.
    m_ReadyPosition = {ready.x, CachedNode().Position().y, ready.z};
    SetFloat("Speed", 1);
}

void Enemy::OnUpdate(float elapsed, float realElapsed) {
    TargetableEntity::OnUpdate(elapsed, realElapsed);
    // Once ready, the walk stops writing the velocity, which leaves the knock of a hit to the
    // physics.
    if (m_Ready || Rigidbody() == nullptr || !TargetData()) return;
    const Engine::Vector3 position = CachedNode().Position();
    if ((m_ReadyPosition - position).Magnitude() <= ArriveDistance) {
        Rigidbody()->SetVelocity({});
        m_Ready = true;
        SetBool("Move", false);
        return;
    }
    // Along the floor only; gravity keeps its say so the enemy settles on the balcony.
    const float dx = (m_ReadyPosition - position).Normalized().x;
    // With only x differing, a goal at 2 seen from 5 gives dx = -1 and a velocity of -4.5.
    Rigidbody()->SetVelocity({dx * m_MoveSpeed, Rigidbody()->Velocity().y});
    SetBool("Move", true);
}

void Enemy::OnHide(bool isShutdown, const std::any& userData) {
    TargetableEntity::OnHide(isShutdown, userData);
    m_Ready = false;
}

}  // namespace Korvath
