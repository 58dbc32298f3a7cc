// How physics contacts reach game code. A component that also derives from
// PhysicsListener hears about the contacts of the colliders on its node, and of
// colliders on child nodes up to the node carrying their Rigidbody2D. Calls come
// after the world's step, never from inside the solver, so a listener may hide,
// deactivate or destroy nodes (its own included); events whose colliders have
// gone by then are dropped.
#pragma once

#include "engine/core/Math.h"

#include <string>

namespace Korvath::Engine {

class BoxCollider2D;
class Node;
class Rigidbody2D;

// One side's view of a contact: "other" is the collider this listener touched.
struct Collision2D {
    BoxCollider2D* collider = nullptr;
    Node* node = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the other collider's body; null for a static collider
    Vector2 point;
    Vector2 normal;            // from the other collider towards this one
    Vector2 relativeVelocity;  // this body's velocity minus the other's, at first contact
    [[nodiscard]] const std::string& Tag() const;
    [[nodiscard]] int Layer() const;
};

class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;
    virtual void OnTriggerEnter2D(BoxCollider2D& /*other*/) {}
    virtual void OnTriggerExit2D(BoxCollider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace Korvath::Engine
