/*
 * Gives both duellists their throw and their way of being hit. Attack stores a direction and
 * starts the animation, whose event releases the dart from the hand. A dart's trigger contact
 * knocks the body, takes health and announces the hit. Death is only announced at that point; the
 * entity stays shown until its body touches the ground, and is hidden then.
 */
#include "game/modes/tower/TargetableEntity.h"

#include "game/entry/GameEntry.h"
#include "game/session/SoundExtension.h"
#include "game/session/events/DartHideEventArgs.h"
#include "game/session/events/DeadEventArgs.h"
#include "game/modes/tower/Dart.h"
#include "game/modes/tower/TowerSounds.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"

#include "engine/core/Log.h"

#include <cmath>

namespace Korvath {

void TargetableEntity::OnInit(const std::any& userData) {
    AnimateEntity::OnInit(userData);
    Engine::Node& node = CachedNode();
    m_WeaponPosition = node.Find("WeaponPosition");
    m_Rigidbody = node.GetComponent<Engine::Rigidbody2D>();
    m_Collider = node.GetComponent<Engine::BoxCollider2D>();
    m_Routines = &node.AddComponent<Engine::RoutineHost>(GameEntry::Engine().Routines());
    m_Contacts = &node.AddComponent<EntityContacts>();
    // Set once for the life of the node; OnShow and OnHide change only the entity id that the
    // contacts carry.
    m_Contacts->onTriggerEnter = [this](Engine::BoxCollider2D& other) { OnTriggerEnter(other); };
    m_Contacts->onCollisionEnter = [this](const Engine::Collision2D& collision) { OnCollisionEnter(collision); };
    if (Engine::Animator* animator = CachedAnimation())
        animator->AddEventHandler("AnimationEventTowerAttack", [this](const Engine::AnimationEvent&) { AnimationEventTowerAttack(); });
    // Only logged: the later uses of these three parts check for null themselves, so the entity
    // can still be shown.
    if (m_WeaponPosition == nullptr || m_Rigidbody == nullptr || m_Collider == nullptr)
        Engine::Log::Error("{0} needs \"WeaponPosition\", a Rigidbody2D and a BoxCollider2D: it can neither throw nor be hit.", AssetName());
}

void TargetableEntity::OnShow(const std::any& userData) {
    AnimateEntity::OnShow(userData);
    m_Data = EntityData<TargetableEntityData>();
    m_Contacts->SetEntityId(Id());
    CachedNode().SetLayer(BodyLayer());
    if (!m_Data) return;
    // A pooled entity keeps its last fight's health, pose and motion, so each is set again from
    // the record or to zero.
    m_Health = m_Data->Health;
    CachedNode().SetPosition(m_Data->Position);
    CachedNode().SetLocalScale(m_Data->Scale);
    CachedNode().SetLocalEulerZ(0);
    if (m_Rigidbody != nullptr) {
        // Upright until a hit spins it.
        m_Rigidbody->SetFreezeRotation(true);
        m_Rigidbody->SetVelocity({});
        m_Rigidbody->SetAngularVelocity(0);
    }
}

void TargetableEntity::OnHide(bool isShutdown, const std::any& userData) {
    // Ends a throw still waiting for its animation, so it does not resume on a hidden entity.
    m_Routines->StopAll();
    m_AttackDirection = {};
    m_IsAttackEnd = false;
    m_Data.reset();
    m_Contacts->SetEntityId(0);
    AnimateEntity::OnHide(isShutdown, userData);
}

void TargetableEntity::SetBool(std::string_view name, bool value) const {
    if (Engine::Animator* animator = CachedAnimation()) animator->SetBool(name, value);
}

void TargetableEntity::SetFloat(std::string_view name, float value) const {
    if (Engine::Animator* animator = CachedAnimation()) animator->SetFloat(name, value);
}

// No dart leaves here. The direction waits in m_AttackDirection until the animation reaches its
// throwing moment and AnimationEventTowerAttack reads it.
void TargetableEntity::Attack(const Engine::Vector3& direction) {
    m_AttackDirection = direction;
    // A second throw before the first one's animation ended takes its place.
    m_Routines->StopRoutine(m_AttackRoutine);
    m_AttackRoutine = m_Routines->StartRoutine(AttackRoutine());
}

// Raises the throw flag, waits for the animation to complete and lowers the flag again. The dart
// itself is released part way through by the animation event, not by this routine.
Engine::Routine TargetableEntity::AttackRoutine() {
    m_IsAttackEnd = false;
    SetFloat("Level", static_cast<float>(GetTowerAttackLevel()));
    SetBool("TowerDart", true);
    auto thrown = WaitForAnimationCompleted("TowerAttack");
    co_await std::move(thrown);
    SetBool("TowerDart", false);
    m_IsAttackEnd = true;
}

void TargetableEntity::AnimationEventTowerAttack() {
    if (m_WeaponPosition == nullptr) return;
    // The thrower's own id goes into the record as the owner, which is how OnTriggerEnter ignores
    // a dart touching the one who threw it.
    auto data = std::make_shared<WeaponData>(EntityExtension::GenerateSerialId(), Constant::Entity::Dart, Id(), 1, m_AttackDirection);
    data->Position = m_WeaponPosition->Position();
    data->Scale = {1.5f, 1.5f, 0};
    Dart::ShowDart(std::move(data));
    SoundExtension::PlaySound(TowerSounds::DartThrow);
}

void TargetableEntity::OnTriggerEnter(Engine::BoxCollider2D& other) {
    const auto* dart = GameEntry::Entity().Find<const Dart>(EntityContacts::EntityOf(other));
    // Colliders that belong to no entity give id 0, and those of other entities are not darts, so
    // both are dropped here along with the entity's own darts.
    if (dart == nullptr || !dart->Data() || dart->Data()->OwnerId == Id() || m_Rigidbody == nullptr) return;
    // The sign of the x scale carries into the angle, so a mirrored body is knocked and spun the
    // other way.
    const float angle = CachedNode().LocalScale().x * KnockAngle;
    const float radians = angle * Engine::Mathf::Deg2Rad;
    // A unit vector turned by the angle from straight up: 30 degrees gives about (-0.5, 0.87), and
    // -30 gives (0.5, 0.87).
    const Engine::Vector2 knock{-std::sin(radians), std::cos(radians)};
    // Must come before the angular impulse, since a body with frozen rotation would not spin.
    m_Rigidbody->SetFreezeRotation(false);
    m_Rigidbody->AddImpulse(knock * KnockImpulse);
    // The spin gains `angle` radians per second, a tumble one sees (degrees per second would be a drift).
    m_Rigidbody->AddAngularImpulse(angle * Engine::Mathf::Rad2Deg * m_Rigidbody->Inertia());
    const int dartId = dart->Id();
    const int ownerId = dart->Data()->OwnerId;
    // Comes before the dart's own event, so a deadly hit fires DeadEventArgs ahead of
    // DartHideEventArgs.
    ApplyDamage(0, dart->Data()->Damage);
    SoundExtension::PlaySound(TowerSounds::DartHit);
    GameEntry::Event().Fire(DartHideEventArgs::Fill(true, ownerId, Id()));
    GameEntry::Entity().HideEntity(dartId);
}

void TargetableEntity::OnCollisionEnter(const Engine::Collision2D& collision) {
    // A living duellist touches the ground simply by standing on it, so only one without health
    // left is hidden.
    if (collision.node == nullptr || collision.Tag() != GroundTag || m_Health > 0) return;
    SoundExtension::PlaySound(TowerSounds::Fall);
    GameEntry::Entity().HideEntity(Id());
}

void TargetableEntity::ApplyDamage(int /*attackerId*/, int damage) {
    m_Health -= damage;
    // Health 1 with damage 1 leaves 0, which already counts as dead. Hiding is left to
    // OnCollisionEnter so that the fall can be seen.
    if (m_Health <= 0) GameEntry::Event().Fire(DeadEventArgs::Fill(Id()));
}

}  // namespace Korvath
