// Puts an entity on its node for the physics contacts: the node's colliders
// tell which entity they belong to (by id), and the contacts the node hears
// reach the entity's logic through the callbacks it sets.
#pragma once

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <functional>

namespace Korvath {

class EntityContacts final : public Engine::Component, public Engine::PhysicsListener {
public:
    // The id of the entity now shown on the node (a pooled node is shown again under another id).
    void SetEntityId(int entityId) { m_EntityId = entityId; }
    [[nodiscard]] int EntityId() const { return m_EntityId; }
    // The entity whose node carries this collider, or 0.
    [[nodiscard]] static int EntityOf(const Engine::BoxCollider2D& collider) {
        const auto* contacts = collider.GetNode().GetComponentInParent<EntityContacts>();
        return contacts != nullptr ? contacts->EntityId() : 0;
    }

    std::function<void(Engine::BoxCollider2D&)> onTriggerEnter;
    std::function<void(const Engine::Collision2D&)> onCollisionEnter;

    void OnTriggerEnter2D(Engine::BoxCollider2D& other) override {
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override {
        if (onCollisionEnter) onCollisionEnter(collision);
    }

private:
    int m_EntityId = 0;
};

}  // namespace Korvath
