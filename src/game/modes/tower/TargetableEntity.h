// A duellist of the tower: an animated physics body (a rigid body and a box
// collider on its node) with health. It throws darts (the release comes from
// the throwing animation's event) and answers another's dart with a knock
// back, a spin and its death; a dead body that lands on "Ground" is hidden.
// Its own darts never touch it.
#pragma once

#include "game/agents/AnimateEntity.h"
#include "game/entities/EntityData.h"
#include "game/modes/tower/EntityContacts.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/RoutineHost.h"

#include <memory>
#include <string_view>

namespace Korvath {

class TargetableEntity : public AnimateEntity {
public:
    static constexpr float KnockImpulse = 20;
    static constexpr float KnockAngle = -10;  // degrees per unit of x scale
    static inline constexpr std::string_view GroundTag = "Ground";

    [[nodiscard]] const std::shared_ptr<TargetableEntityData>& TargetData() const { return m_Data; }
    [[nodiscard]] int Health() const { return m_Health; }
    [[nodiscard]] bool IsAttackEnd() const { return m_IsAttackEnd; }
    [[nodiscard]] const Engine::Vector3& AttackDirection() const { return m_AttackDirection; }
    [[nodiscard]] Engine::Node* WeaponPosition() const { return m_WeaponPosition; }
    [[nodiscard]] Engine::Rigidbody2D* Rigidbody() const { return m_Rigidbody; }
    [[nodiscard]] Engine::BoxCollider2D* Collider() const { return m_Collider; }

    // The throw's animation variant: 0 for the player, 1 for the enemy.
    [[nodiscard]] virtual int GetTowerAttackLevel() const { return 0; }

    // Counts the throw as over without one (a kill given for nothing, as the debug jump gives).
    void MarkAttackEnded() { m_IsAttackEnd = true; }
    // Throws a dart that way; the length of direction scales the dart's speed.
    void Attack(const Engine::Vector3& direction);
    void ApplyDamage(int attackerId, int damage);
    // The throwing animation's release: the dart leaves the hand.
    void AnimationEventTowerAttack();

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

    // The physics layer of this kind of duellist.
    [[nodiscard]] virtual int BodyLayer() const = 0;
    [[nodiscard]] Engine::RoutineHost& Routines() const { return *m_Routines; }
    void SetBool(std::string_view name, bool value) const;
    void SetFloat(std::string_view name, float value) const;

private:
    Engine::Routine AttackRoutine();
    void OnTriggerEnter(Engine::BoxCollider2D& other);
    void OnCollisionEnter(const Engine::Collision2D& collision);

    std::shared_ptr<TargetableEntityData> m_Data;
    int m_Health = 0;
    Engine::Node* m_WeaponPosition = nullptr;
    Engine::Rigidbody2D* m_Rigidbody = nullptr;
    Engine::BoxCollider2D* m_Collider = nullptr;
    EntityContacts* m_Contacts = nullptr;
    Engine::RoutineHost* m_Routines = nullptr;
    Engine::RoutineHandle m_AttackRoutine;
    Engine::Vector3 m_AttackDirection;
    bool m_IsAttackEnd = false;
};

}  // namespace Korvath
