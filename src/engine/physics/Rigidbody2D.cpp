/*
 * Stores a rigid body's settings in members and mirrors them into a Box2D body while the component
 * is in the world. OnEnable obtains m_BodyId from the world and OnDisable gives it back; setters
 * store their value first, then pass it on if Body() finds a live body. Velocity getters prefer
 * the live body and fall back to the stored value, while forces and impulses without a body are
 * dropped. Angles are degrees on this side and radians in Box2D, so they are converted at each
 * crossing.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Node.h"

#include <nlohmann/json.hpp>

namespace Korvath::Engine {

Rigidbody2D::Rigidbody2D(PhysicsWorld& world, BodyType2D type) : m_World(world), m_Type(type) {}

// Repeating OnDestroy is harmless, since OnDisable returns at once when the id is already 0. If
// the id is still set, the world must be alive here.
Rigidbody2D::~Rigidbody2D() { OnDestroy(); }

void Rigidbody2D::OnEnable() {
    if (m_BodyId == 0) m_BodyId = m_World.Internals().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (m_BodyId == 0) return;
    m_World.Internals().RemoveBody(m_BodyId);
    m_BodyId = 0;
    // Clearing after removal makes the next enable start at rest, while a velocity set during the
    // disabled time is stored later and so survives.
    m_Velocity = {};
    m_AngularVelocity = 0;
}

void Rigidbody2D::OnDestroy() { OnDisable(); }

void Rigidbody2D::SetType(BodyType2D type) {
    m_Type = type;
    if (b2Body* body = m_World.Internals().Body(m_BodyId)) {
        body->SetType(ToB2(type));
        // Box2D recomputes mass from the fixtures when the type changes, which would lose the mass
        // and inertia set here.
        m_World.Internals().ApplyMass(*this, *body);
    }
}

void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and NaN all fail the comparison and become 0.0001.
    m_Mass = mass > 0 ? mass : 0.0001f;
    if (b2Body* body = m_World.Internals().Body(m_BodyId)) m_World.Internals().ApplyMass(*this, *body);
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_GravityScale = scale;
    if (b2Body* body = m_World.Internals().Body(m_BodyId)) body->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_FreezeRotation = freeze;
    if (b2Body* body = m_World.Internals().Body(m_BodyId)) {
        // When the flag changes, Box2D stops the spin and recomputes the mass data, hence the
        // ApplyMass that follows.
        body->SetFixedRotation(freeze);
        m_World.Internals().ApplyMass(*this, *body);
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    m_Simulated = simulated;
    if (b2Body* body = m_World.Internals().Body(m_BodyId)) body->SetEnabled(simulated);
}

Vector2 Rigidbody2D::Velocity() const {
    const b2Body* body = m_World.m_Impl->Body(m_BodyId);
    return body != nullptr ? Vector2{body->GetLinearVelocity().x, body->GetLinearVelocity().y} : m_Velocity;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    m_Velocity = velocity;
    if (b2Body* body = m_World.Internals().Body(m_BodyId)) body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::AngularVelocity() const {
    const b2Body* body = m_World.m_Impl->Body(m_BodyId);
    return body != nullptr ? body->GetAngularVelocity() * Mathf::Rad2Deg : m_AngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    m_AngularVelocity = degreesPerSecond;
    if (b2Body* body = m_World.Internals().Body(m_BodyId)) body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

float Rigidbody2D::Inertia() const {
    const b2Body* body = m_World.m_Impl->Body(m_BodyId);
    // Only dynamic bodies have a rotational inertia in Box2D, so others report the set value or 0.
    if (body == nullptr || m_Type != BodyType2D::Dynamic) return m_Inertia.value_or(0);
    const b2Vec2 centre = body->GetLocalCenter();
    // Box2D gives inertia about the body's origin, so the parallel axis term is taken off. With
    // inertia 1.5, mass 2 and a centre at (0.5, 0), the result is 1.5 - 2 × 0.25 = 1.
    return body->GetInertia() - body->GetMass() * b2Dot(centre, centre);
}

void Rigidbody2D::SetInertia(float inertia) {
    m_Inertia = inertia;
    if (b2Body* body = m_World.Internals().Body(m_BodyId)) m_World.Internals().ApplyMass(*this, *body);
}

void Rigidbody2D::AddForce(Vector2 force) {
    // The true argument wakes a sleeping body, which would otherwise ignore the force.
    if (b2Body* body = m_World.Internals().Body(m_BodyId)) body->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddImpulse(Vector2 impulse) {
    if (b2Body* body = m_World.Internals().Body(m_BodyId)) body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void Rigidbody2D::AddTorque(float torque) {
    if (b2Body* body = m_World.Internals().Body(m_BodyId)) body->ApplyTorque(torque * Mathf::Deg2Rad, true);
}

void Rigidbody2D::AddAngularImpulse(float impulse) {
    // With inertia 2, an impulse of 180 becomes π here and adds π/2 radians, or 90 degrees, per
    // second.
    if (b2Body* body = m_World.Internals().Body(m_BodyId)) body->ApplyAngularImpulse(impulse * Mathf::Deg2Rad, true);
}

void Rigidbody2D::MovePosition(Vector2 position) {
    Node& node = GetNode();
    node.SetPosition({position.x, position.y, node.Position().z});
    // The next step sees the node moved and carries the body along; doing it now
    // keeps queries made before that step right too.
    if (b2Body* body = m_World.Internals().Body(m_BodyId)) {
        auto& record = m_World.Internals().bodies.at(m_BodyId);
        // Recorded as the node reports it, because a difference between the two counts as a move
        // by hand.
        record.syncedPosition = node.Position().XY();
        body->SetTransform({record.syncedPosition.x, record.syncedPosition.y}, body->GetAngle());
    }
}

std::optional<std::string> Rigidbody2D::ReadFields(const nlohmann::json& fields) {
    if (!fields.is_object()) return "rigid body fields must be an object";
    BodyType2D type = m_Type;
    if (const auto it = fields.find("bodyType"); it != fields.end()) {
        // A value that is not a string becomes empty text, matches no name and ends in the error
        // below.
        const std::string name = it->is_string() ? it->get<std::string>() : "";
        if (name == "Dynamic") type = BodyType2D::Dynamic;
        else if (name == "Kinematic") type = BodyType2D::Kinematic;
        else if (name == "Static") type = BodyType2D::Static;
        else return "bodyType must be \"Dynamic\", \"Kinematic\" or \"Static\", not " + it->dump();
    }
    const auto number = [&](const char* key, float current, float& out) -> std::optional<std::string> {
        // Starting from the current value lets an absent field pass through its setter unchanged.
        out = current;
        const auto it = fields.find(key);
        if (it == fields.end()) return std::nullopt;
        if (!it->is_number()) return std::string(key) + " must be a number, not " + it->dump();
        out = it->get<float>();
        return std::nullopt;
    };
    const auto flag = [&](const char* key, bool current, bool& out) -> std::optional<std::string> {
        out = current;
        const auto it = fields.find(key);
        if (it == fields.end()) return std::nullopt;
        if (!it->is_boolean()) return std::string(key) + " must be true or false, not " + it->dump();
        out = it->get<bool>();
        return std::nullopt;
    };
    float mass = 0;
    float gravityScale = 0;
    bool freeze = false;
    bool simulated = false;
    if (auto e = number("mass", m_Mass, mass)) return e;
    // Refused here because SetMass would silently raise it to 0.0001.
    if (mass <= 0) return "mass must be above zero";
    if (auto e = number("gravityScale", m_GravityScale, gravityScale)) return e;
    if (auto e = flag("freezeRotation", m_FreezeRotation, freeze)) return e;
    if (auto e = flag("simulated", m_Simulated, simulated)) return e;
    // Setters run only after all fields have passed: a mass of 2 beside a simulated of 1 returns
    // an error and leaves the old mass.
    SetType(type);
    SetMass(mass);
    SetGravityScale(gravityScale);
    SetFreezeRotation(freeze);
    SetSimulated(simulated);
    return std::nullopt;
}

}  // namespace Korvath::Engine
