// Private to the physics folder: the Box2D world behind PhysicsWorld and the
// records that tie its bodies and fixtures to components. Components refer to
// records by id; an id is never reused, so a stale id simply finds nothing.
#pragma once

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <map>
#include <unordered_map>
#include <vector>

namespace Korvath::Engine {

class BoxCollider2D;
class Rigidbody2D;

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
    struct BodyRecord {
        Rigidbody2D* rigidbody;
        b2Body* body;
        // The node transform as last written or read: a difference means the node was moved by hand.
        Vector2 syncedPosition;
        float syncedAngle;
    };
    struct ColliderRecord {
        BoxCollider2D* collider;
        b2Body* body = nullptr;
        b2Fixture* fixture = nullptr;
        int bodyId = 0;  // the attached Rigidbody2D's body; 0 for a collider with a static body of its own
        bool ownsBody = false;
        bool dirty = true;
        int layer = 0;
        Vector2 scale;
        Vector2 syncedPosition;
        float syncedAngle = 0;
    };
    enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        EventKind kind;
        int a;
        int b;
        Vector2 point;
        Vector2 normal;  // from a towards b
        Vector2 velocityA;
        Vector2 velocityB;
    };
    struct ContactState {
        bool decided = false;
        bool passing = false;
        bool reported = false;
    };

    explicit Impl(Vector2 gravity);

    int AddBody(Rigidbody2D& rigidbody);
    void RemoveBody(int id);
    [[nodiscard]] b2Body* Body(int id) const;
    void ApplyMass(const Rigidbody2D& rigidbody, b2Body& body) const;

    int AddCollider(BoxCollider2D& collider);
    void RemoveCollider(int id);
    void MarkDirty(int id);
    [[nodiscard]] const ColliderRecord* Collider(int id) const;
    [[nodiscard]] static int IdOf(b2Fixture* fixture) { return static_cast<int>(fixture->GetUserData().pointer); }

    void SyncFromNodes();
    void SyncToNodes();
    void Deliver();

    // Box2D callbacks: they only record; nothing outside the world runs in them.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    b2World world;
    PhysicsLayers layers;
    std::uint64_t layersVersion = 0;
    std::map<int, BodyRecord> bodies;
    std::map<int, ColliderRecord> colliders;
    std::unordered_map<b2Contact*, ContactState> contacts;
    std::vector<Event> events;
    int nextId = 1;
    float accumulator = 0;
    std::uint64_t steps = 0;

private:
    void Rebuild(ColliderRecord& record, int id, int bodyId);
    void ReleaseFixture(ColliderRecord& record);
    // Returns false when a side does not want the contact solved.
    bool PlatformAllows(b2Contact& contact, ContactState& state, bool platformIsA);
    void DeliverTo(int self, int other, const Event& event, bool selfIsA);
};

[[nodiscard]] inline b2BodyType ToB2(BodyType2D type) {
    switch (type) {
    case BodyType2D::Dynamic: return b2_dynamicBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
    }
    return b2_staticBody;
}

// The nearest Rigidbody2D in the world on the collider's node or above it.
[[nodiscard]] Rigidbody2D* FindAttachedRigidbody(const BoxCollider2D& collider);

}  // namespace Korvath::Engine
