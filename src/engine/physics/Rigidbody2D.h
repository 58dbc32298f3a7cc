// A 2D rigid body on a node. It is in the physics world while it is active and
// enabled: deactivating its node (hiding an entity) takes the body out, and
// activating it puts it back where the node stands, at rest unless a velocity
// was set meanwhile. The world moves dynamic bodies' nodes after each step and
// follows nodes that were moved by hand (a teleport) before the next one;
// kinematic and static bodies always follow their nodes.
// Angles are degrees: angular velocity in degrees per second, and an angular
// impulse of I × d degrees per second changes the angular velocity by d.
// Kinematic and static bodies never touch each other, triggers included: a
// trigger needs a dynamic body on one side (a dart can be dynamic with no gravity).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace Korvath::Engine {

class PhysicsWorld;

enum class BodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
public:
    explicit Rigidbody2D(PhysicsWorld& world, BodyType2D type = BodyType2D::Dynamic);
    ~Rigidbody2D() override;

    [[nodiscard]] PhysicsWorld& World() const { return m_World; }
    [[nodiscard]] BodyType2D Type() const { return m_Type; }
    void SetType(BodyType2D type);
    [[nodiscard]] float Mass() const { return m_Mass; }
    void SetMass(float mass);
    [[nodiscard]] float GravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale);
    [[nodiscard]] bool FreezeRotation() const { return m_FreezeRotation; }
    void SetFreezeRotation(bool freeze);
    // A body that is not simulated stays in the world but neither moves nor touches.
    [[nodiscard]] bool Simulated() const { return m_Simulated; }
    void SetSimulated(bool simulated);

    [[nodiscard]] Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    [[nodiscard]] float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Rotational inertia about the centre of mass. Derived from the colliders and
    // the mass until set; setting it overrides that.
    [[nodiscard]] float Inertia() const;
    void SetInertia(float inertia);

    void AddForce(Vector2 force);
    void AddImpulse(Vector2 impulse);
    void AddTorque(float torque);
    void AddAngularImpulse(float impulse);
    // Moves the body and its node at once (no sweep through what lies between).
    void MovePosition(Vector2 position);

    [[nodiscard]] bool InWorld() const { return m_BodyId != 0; }

    // Reads "bodyType" ("Dynamic", "Kinematic", "Static"), "mass", "gravityScale",
    // "freezeRotation" and "simulated"; absent fields keep their values. Returns
    // the problem with the first bad field, if any, and then changes nothing.
    [[nodiscard]] std::optional<std::string> ReadFields(const nlohmann::json& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld& m_World;
    BodyType2D m_Type;
    float m_Mass = 1;
    float m_GravityScale = 1;
    bool m_FreezeRotation = false;
    bool m_Simulated = true;
    std::optional<float> m_Inertia;
    // Kept while out of the world, applied when the body enters it.
    Vector2 m_Velocity;
    float m_AngularVelocity = 0;
    int m_BodyId = 0;
};

}  // namespace Korvath::Engine
