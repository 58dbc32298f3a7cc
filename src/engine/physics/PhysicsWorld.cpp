/*
 * Keeps a Box2D world in step with scene nodes and passes its contacts on to listener components.
 * A step copies node poses into bodies, runs fixed sub-steps, writes dynamic bodies back to their
 * nodes and then delivers the events queued meanwhile. Bodies and colliders are held as records
 * under ids from one counter, with body id 0 meaning no body. Fixtures carry their collider's id,
 * which is how the Box2D callbacks find the record again. Fixtures are built during a sync rather
 * than when a collider is added, so Raycast and OverlapPoint sync before they look.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace Korvath::Engine {

namespace {

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Smallest half extent of a box: Box2D cannot take a degenerate polygon.
constexpr float MinHalfExtent = 0.005f;
// A platform holds a body whose contact normal lies within 60° of its up.
constexpr float PlatformNormalCos = 0.5f;
// Rising faster than this through a platform means coming from below.
constexpr float PlatformRiseSpeed = 0.01f;

// A disabled effector counts as none, which makes PlatformAllows treat the collider as an ordinary
// solid one.
PlatformEffector2D* EffectorOf(const BoxCollider2D& collider) {
    auto* effector = collider.GetNode().GetComponent<PlatformEffector2D>();
    return effector != nullptr && effector->IsActiveAndEnabled() ? effector : nullptr;
}

// Compares addresses without touching the component, so the pointer may belong to one that has
// already been destroyed.
bool HasComponent(const Node& node, const Component* component) {
    return std::any_of(node.Components().begin(), node.Components().end(),
                       [component](const auto& c) { return c.get() == component; });
}

}  // namespace

// The nearest body wins, starting with the collider's own node. A body that is not in the world is
// passed over, so one further up can take the collider instead.
Rigidbody2D* FindAttachedRigidbody(const BoxCollider2D& collider) {
    for (const Node* n = &collider.GetNode(); n != nullptr; n = n->Parent())
        for (const auto& c : n->Components())
            if (auto* rb = c->As<Rigidbody2D>(); rb != nullptr && rb->InWorld()) return rb;
    return nullptr;
}

const std::string& Collision2D::Tag() const { return node->Tag(); }
int Collision2D::Layer() const { return node->Layer(); }

// ---------------------------------------------------------------- Impl: records

PhysicsWorld::Impl::Impl(Vector2 gravity) : world(ToB2(gravity)) {
    // Box2D keeps these as plain pointers and calls the contact methods below from inside its own
    // step, and also when bodies or fixtures are destroyed.
    world.SetContactListener(this);
    world.SetContactFilter(this);
    // Sleeping bodies would not notice a platform's mask changing under them.
    world.SetAllowSleeping(false);
}

// Nodes and components use degrees, Box2D radians. The pose stored in the record is the node's, so
// the first sync leaves a dynamic body alone unless its node has moved since.
int PhysicsWorld::Impl::AddBody(Rigidbody2D& rb) {
    const Node& node = rb.GetNode();
    const Vector2 position = node.Position().XY();
    const float angle = node.EulerZ();
    b2BodyDef def;
    def.type = ToB2(rb.m_Type);
    def.position = ToB2(position);
    def.angle = angle * Mathf::Deg2Rad;
    def.linearVelocity = ToB2(rb.m_Velocity);
    def.angularVelocity = rb.m_AngularVelocity * Mathf::Deg2Rad;
    def.gravityScale = rb.m_GravityScale;
    def.fixedRotation = rb.m_FreezeRotation;
    def.enabled = rb.m_Simulated;
    b2Body* body = world.CreateBody(&def);
    ApplyMass(rb, *body);
    const int id = nextId++;
    bodies.emplace(id, BodyRecord{&rb, body, position, angle});
    return id;
}

void PhysicsWorld::Impl::RemoveBody(int id) {
    const auto it = bodies.find(id);
    if (it == bodies.end()) return;
    // Its colliders lose their fixtures with it; they are rebuilt (or removed) before the next step.
    for (auto& [cid, record] : colliders) {
        if (record.bodyId == id) {
            record.fixture = nullptr;
            record.body = nullptr;
            record.bodyId = 0;
            record.dirty = true;
        }
    }
    // Ending the body's contacts calls EndContact from inside this line, which may queue exit
    // events. The collider records above have let go of their pointers by then.
    world.DestroyBody(it->second.body);
    bodies.erase(it);
}

b2Body* PhysicsWorld::Impl::Body(int id) const {
    const auto it = bodies.find(id);
    return it == bodies.end() ? nullptr : it->second.body;
}

void PhysicsWorld::Impl::ApplyMass(const Rigidbody2D& rb, b2Body& body) const {
    if (rb.m_Type != BodyType2D::Dynamic) return;
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    const float centreSqr = b2Dot(data.center, data.center);
    // Box2D reports inertia about the body origin; the component speaks of the centre of mass.
    float inertia = data.mass > 0 ? (data.I - data.mass * centreSqr) * (rb.m_Mass / data.mass) : 0;
    // An inertia set on the component replaces the derived one and is taken as it is, without
    // scaling by mass.
    if (rb.m_Inertia) inertia = *rb.m_Inertia;
    data.mass = rb.m_Mass;
    data.I = inertia + rb.m_Mass * centreSqr;
    body.SetMassData(&data);
}

// Nothing is created in Box2D yet: the record has no fixture, and SyncFromNodes builds one for any
// such record.
int PhysicsWorld::Impl::AddCollider(BoxCollider2D& collider) {
    const int id = nextId++;
    colliders.emplace(id, ColliderRecord{.collider = &collider});
    return id;
}

void PhysicsWorld::Impl::ReleaseFixture(ColliderRecord& record) {
    if (record.fixture == nullptr) return;
    // A static collider's private body goes as a whole and takes the fixture with it. On a shared
    // body just the fixture goes; Box2D then recomputes the mass from the remaining densities, so
    // the component's mass has to be applied again.
    if (record.ownsBody) {
        world.DestroyBody(record.body);
    } else {
        record.body->DestroyFixture(record.fixture);
        if (const auto it = bodies.find(record.bodyId); it != bodies.end()) ApplyMass(*it->second.rigidbody, *record.body);
    }
    record.fixture = nullptr;
    record.body = nullptr;
    record.ownsBody = false;
    record.bodyId = 0;
}

// Releasing the fixture may queue exit events for this id. With the record erased, DeliverTo finds
// no collider for them and drops them.
void PhysicsWorld::Impl::RemoveCollider(int id) {
    const auto it = colliders.find(id);
    if (it == colliders.end()) return;
    ReleaseFixture(it->second);
    colliders.erase(it);
}

// Several changes before the next sync cost a single rebuild, since this just sets a flag.
void PhysicsWorld::Impl::MarkDirty(int id) {
    if (const auto it = colliders.find(id); it != colliders.end()) it->second.dirty = true;
}

const PhysicsWorld::Impl::ColliderRecord* PhysicsWorld::Impl::Collider(int id) const {
    const auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : &it->second;
}

// Replaces the collider's fixture, on the given body or, for id 0, on a static body of its own. A
// non-zero id must be in the bodies map, as the pointer is used unchecked. The body must already
// stand at its node's pose, because the box is placed relative to it.
void PhysicsWorld::Impl::Rebuild(ColliderRecord& record, int id, int bodyId) {
    ReleaseFixture(record);
    const BoxCollider2D& collider = *record.collider;
    const Node& node = collider.GetNode();
    const Vector3 lossy = node.LossyScale();
    // A mirrored node has a negative scale, while box extents must be positive.
    const Vector2 scale{std::abs(lossy.x), std::abs(lossy.y)};
    if (bodyId != 0) {
        record.body = Body(bodyId);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(node.Position().XY());
        def.angle = node.EulerZ() * Mathf::Deg2Rad;
        record.body = world.CreateBody(&def);
        record.ownsBody = true;
        record.syncedPosition = node.Position().XY();
        record.syncedAngle = node.EulerZ();
    }
    record.bodyId = bodyId;
    // The box is placed in the body's frame where the node puts it now.
    const b2Vec2 centre = record.body->GetLocalPoint(ToB2(node.LocalToWorld(collider.Offset())));
    // The fixture stores its angle relative to the body: a node at 90° on a body at 30° gives a
    // box turned by 60°.
    const float angle = node.EulerZ() * Mathf::Deg2Rad - record.body->GetAngle();
    b2PolygonShape shape;
    // SetAsBox takes half extents, so a width of 2 at scale 3 becomes 3. A width of 0 becomes the
    // minimum, 0.005.
    shape.SetAsBox(std::max(MinHalfExtent, collider.Size().x * scale.x * 0.5f),
                   std::max(MinHalfExtent, collider.Size().y * scale.y * 0.5f), centre, angle);
    b2FixtureDef def;
    def.shape = &shape;
    // With equal densities, boxes on one body share its mass by area; ApplyMass below sets the
    // total.
    def.density = 1;
    def.friction = 0.4f;
    def.isSensor = collider.IsTrigger();
    // An id rather than a pointer lets the callbacks look the collider up and notice when its
    // record is gone.
    def.userData.pointer = static_cast<uintptr_t>(id);
    record.layer = node.Layer();  // read by ShouldCollide during CreateFixture
    record.fixture = record.body->CreateFixture(&def);
    record.scale = scale;
    record.dirty = false;
    // CreateFixture makes Box2D recompute the mass from density, which would otherwise replace the
    // component's value.
    if (const auto it = bodies.find(bodyId); it != bodies.end()) ApplyMass(*it->second.rigidbody, *record.body);
}

// ---------------------------------------------------------------- Impl: syncing

void PhysicsWorld::Impl::SyncFromNodes() {
    // Bodies come before colliders because Rebuild places boxes relative to the body's current
    // pose. A dynamic body is moved only if its node left the pose last synced, so the simulation
    // keeps control of it otherwise. Static and kinematic bodies take their node's pose on every
    // sync.
    for (auto& [id, record] : bodies) {
        const Node& node = record.rigidbody->GetNode();
        const Vector2 position = node.Position().XY();
        const float angle = node.EulerZ();
        if (record.rigidbody->m_Type != BodyType2D::Dynamic || position != record.syncedPosition ||
            angle != record.syncedAngle) {
            record.body->SetTransform(ToB2(position), angle * Mathf::Deg2Rad);
            record.syncedPosition = position;
            record.syncedAngle = angle;
        }
    }
    // The version is read once before the loop, so one matrix change refilters the colliders in a
    // single sync.
    const bool refilterAll = layers.Version() != layersVersion;
    layersVersion = layers.Version();
    for (auto& [id, record] : colliders) {
        const Node& node = record.collider->GetNode();
        const Rigidbody2D* attached = FindAttachedRigidbody(*record.collider);
        const int bodyId = attached != nullptr ? attached->m_BodyId : 0;
        const Vector3 lossy = node.LossyScale();
        const Vector2 scale{std::abs(lossy.x), std::abs(lossy.y)};
        // A body that appeared, left or was replaced shows up as a different id, so reparenting
        // and enabling or disabling a body need no separate notice here.
        if (record.dirty || record.fixture == nullptr || bodyId != record.bodyId || scale != record.scale) {
            Rebuild(record, id, bodyId);
            // Rebuild has already taken the current layer, scale and pose. It changes the record
            // in place and adds or removes no map entry, so the loop may go on.
            continue;
        }
        if (refilterAll || node.Layer() != record.layer) {
            // The new layer must be stored before Box2D filters again, because ShouldCollide reads
            // it from the record. Refilter marks the existing contacts, and they are checked in
            // the next step.
            record.layer = node.Layer();
            record.fixture->Refilter();
        }
        // Just colliders with a private static body follow their node here; the others are carried
        // by the body moved in the first loop.
        if (record.ownsBody) {
            const Vector2 position = node.Position().XY();
            const float angle = node.EulerZ();
            if (position != record.syncedPosition || angle != record.syncedAngle) {
                record.body->SetTransform(ToB2(position), angle * Mathf::Deg2Rad);
                record.syncedPosition = position;
                record.syncedAngle = angle;
            }
        }
    }
}

void PhysicsWorld::Impl::SyncToNodes() {
    for (auto& [id, record] : bodies) {
        // For other body types the node is the source of the pose, so nothing is written back.
        if (record.rigidbody->m_Type != BodyType2D::Dynamic) continue;
        Node& node = record.rigidbody->GetNode();
        const b2Vec2 p = record.body->GetPosition();
        // Box2D has no depth, so the node keeps its own z.
        node.SetPosition({p.x, p.y, node.Position().z});
        if (!record.rigidbody->m_FreezeRotation) node.SetEulerZ(record.body->GetAngle() * Mathf::Rad2Deg);
        // The pose is read back from the node instead of copied from Box2D. The next sync compares
        // exactly, and any rounding in the node's conversions would otherwise look like a move
        // made by game code.
        record.syncedPosition = node.Position().XY();
        record.syncedAngle = node.EulerZ();
    }
}

// ---------------------------------------------------------------- Impl: contacts

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const ColliderRecord* ra = Collider(IdOf(a));
    const ColliderRecord* rb = Collider(IdOf(b));
    // A fixture whose record cannot be found collides with nothing.
    return ra != nullptr && rb != nullptr && layers.Collides(ra->layer, rb->layer);
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (!a->IsSensor() && !b->IsSensor()) return;  // solid contacts are reported once solved, in PreSolve
    // Triggers have no solved contact, so the point, normal and velocities stay empty.
    events.push_back({EventKind::TriggerEnter, IdOf(a), IdOf(b), {}, {}, {}, {}});
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (a->IsSensor() || b->IsSensor()) {
        events.push_back({EventKind::TriggerExit, IdOf(a), IdOf(b), {}, {}, {}, {}});
        return;
    }
    // The map holds solid contacts that reached PreSolve. An exit is sent only if an enter was, so
    // a body that passed through a platform causes neither.
    const auto it = contacts.find(contact);
    if (it == contacts.end()) return;
    if (it->second.reported) events.push_back({EventKind::CollisionExit, IdOf(a), IdOf(b), {}, {}, {}, {}});
    // Box2D may reuse the address for a later contact, which would then inherit this one's
    // decision and reported flag.
    contacts.erase(it);
}

// Tells whether the contact stays solid as far as one side's platform is concerned. The first
// decision is kept in the state until the contact ends, so a body halfway through is not caught
// when it slows down. The layer mask is still checked on each call, so a held body can be let go,
// but a passing one is not held again during the same contact.
bool PhysicsWorld::Impl::PlatformAllows(b2Contact& contact, ContactState& state, bool platformIsA) {
    b2Fixture* platform = platformIsA ? contact.GetFixtureA() : contact.GetFixtureB();
    b2Fixture* other = platformIsA ? contact.GetFixtureB() : contact.GetFixtureA();
    const ColliderRecord* platformRecord = Collider(IdOf(platform));
    const ColliderRecord* otherRecord = Collider(IdOf(other));
    const PlatformEffector2D* effector = EffectorOf(*platformRecord->collider);
    if (effector == nullptr) return true;
    if (!effector->Holds(otherRecord->layer)) {
        state.passing = true;
    } else if (!state.decided) {
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        // Box2D's normal points from fixture A to fixture B, so it is turned round when the
        // platform is B.
        const b2Vec2 towardsOther = platformIsA ? manifold.normal : -manifold.normal;
        // Up is the platform body's own, so a tilted body tilts the side that holds.
        const b2Vec2 up = platform->GetBody()->GetWorldVector({0, 1});
        const b2Vec2 rise = other->GetBody()->GetLinearVelocity() - platform->GetBody()->GetLinearVelocity();
        // Landing at speed 3 on a level platform gives a normal part of 1 and a rise of -3, so the
        // body is held. Touching its side gives 0, below 0.5, and coming up from below gives -1;
        // both pass.
        state.passing = b2Dot(towardsOther, up) < PlatformNormalCos || b2Dot(rise, up) > PlatformRiseSpeed;
    }
    state.decided = true;
    return !state.passing;
}

// Called in each step for a touching solid contact, before the solver runs. Both sides are asked,
// since either may be the platform.
void PhysicsWorld::Impl::PreSolve(b2Contact* contact, const b2Manifold*) {
    ContactState& state = contacts[contact];
    if (!PlatformAllows(*contact, state, true) || !PlatformAllows(*contact, state, false)) {
        // Box2D disables a contact for the current step only, so this is repeated for as long as
        // the body is passing.
        contact->SetEnabled(false);
        return;
    }
    if (state.reported) return;
    // One enter per contact, however many steps it lasts. A contact let through so far reaches
    // this line later if it is ever allowed.
    state.reported = true;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const int count = contact->GetManifold()->pointCount;
    b2Vec2 point = manifold.points[0];
    // Two boxes resting face to face touch at two points, and the midpoint is reported: (0, 0) and
    // (1, 0) give (0.5, 0).
    if (count > 1) point = 0.5f * (manifold.points[0] + manifold.points[1]);
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    // The velocities are taken at the contact point before solving, so they include spin and still
    // show the speed of impact.
    events.push_back({EventKind::CollisionEnter, IdOf(contact->GetFixtureA()), IdOf(contact->GetFixtureB()),
                      FromB2(point), FromB2(manifold.normal), FromB2(a->GetLinearVelocityFromWorldPoint(point)),
                      FromB2(b->GetLinearVelocityFromWorldPoint(point))});
}

// ---------------------------------------------------------------- Impl: delivery

void PhysicsWorld::Impl::Deliver() {
    // Listeners may destroy bodies, which ends contacts and queues more events:
    // those wait for the next delivery.
    const std::vector<Event> batch = std::move(events);
    // Whatever the move left behind, new events start from an empty queue.
    events.clear();
    for (const Event& event : batch) {
        // Both sides hear of the event, A first; the flag tells DeliverTo which way to turn the
        // normal and velocities.
        DeliverTo(event.a, event.b, event, true);
        DeliverTo(event.b, event.a, event, false);
    }
}

void PhysicsWorld::Impl::DeliverTo(int self, int other, const Event& event, bool selfIsA) {
    const ColliderRecord* selfRecord = Collider(self);
    if (selfRecord == nullptr || Collider(other) == nullptr) return;
    BoxCollider2D& selfCollider = *selfRecord->collider;
    // Listeners from the collider's node up to its body's node.
    const Rigidbody2D* attached = FindAttachedRigidbody(selfCollider);
    // A static collider has no body, so just the listeners on its own node hear.
    const Node* last = attached != nullptr ? &attached->GetNode() : &selfCollider.GetNode();
    // Listeners are collected before any is called, because a call may add, remove or destroy
    // components and nodes. The handle shows later whether the node still exists.
    std::vector<std::pair<NodeHandle, Component*>> listeners;
    for (Node* n = &selfCollider.GetNode(); n != nullptr; n = n->Parent()) {
        for (const auto& c : n->Components())
            if (c->As<PhysicsListener>() != nullptr) listeners.emplace_back(n->Handle(), c.get());
        if (n == last) break;
    }
    for (auto& [handle, component] : listeners) {
        // Looked up again for each listener: an earlier one may have removed either collider, and
        // then the rest of the event is dropped.
        const ColliderRecord* otherRecord = Collider(other);
        if (otherRecord == nullptr || Collider(self) == nullptr) return;
        Node* node = handle.Get();
        // The order matters: the component's address is first found among the node's present
        // components, and only then is the component itself used.
        if (node == nullptr || !HasComponent(*node, component) || !component->IsActiveAndEnabled()) continue;
        // Component and PhysicsListener are separate bases of the same object, so a static cast
        // cannot go from one to the other.
        auto& listener = dynamic_cast<PhysicsListener&>(*component);
        BoxCollider2D& otherCollider = *otherRecord->collider;
        if (event.kind == EventKind::TriggerEnter) {
            listener.OnTriggerEnter2D(otherCollider);
        } else if (event.kind == EventKind::TriggerExit) {
            listener.OnTriggerExit2D(otherCollider);
        } else {
            // Point and normal are empty for an exit. For an enter, each side gets its own view:
            // if A falls at (0, -5) onto a resting B, the stored normal is (0, -1). A then hears
            // normal (0, 1) and velocity (0, -5), while B hears (0, -1) and (0, 5).
            const Collision2D collision{
                .collider = &otherCollider,
                .node = &otherCollider.GetNode(),
                .rigidbody = otherCollider.AttachedRigidbody(),
                .point = event.point,
                .normal = selfIsA ? -event.normal : event.normal,
                .relativeVelocity = selfIsA ? event.velocityA - event.velocityB : event.velocityB - event.velocityA,
            };
            if (event.kind == EventKind::CollisionEnter)
                listener.OnCollisionEnter2D(collision);
            else
                listener.OnCollisionExit2D(collision);
        }
    }
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld(Vector2 gravity) : m_Impl(std::make_unique<Impl>(gravity)) {}

// Defined here, where Impl is a complete type, as the unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsLayers& PhysicsWorld::Layers() { return m_Impl->layers; }
const PhysicsLayers& PhysicsWorld::Layers() const { return m_Impl->layers; }
Vector2 PhysicsWorld::Gravity() const { return FromB2(m_Impl->world.GetGravity()); }
void PhysicsWorld::SetGravity(Vector2 gravity) { m_Impl->world.SetGravity(ToB2(gravity)); }
std::uint64_t PhysicsWorld::StepCount() const { return m_Impl->steps; }

// Runs as many whole fixed steps as the saved-up time holds and keeps the remainder: 2.5 steps'
// worth runs 2 and leaves half a step. A frame too short for one step returns early, so queued
// events wait as well.
void PhysicsWorld::Step(float elapsed) {
    Impl& impl = *m_Impl;
    if (elapsed > 0) impl.accumulator += elapsed;
    // The small allowance keeps 1/30 s from counting as 1.9999 sub-steps.
    int count = static_cast<int>((impl.accumulator + 1e-6f) / FixedStep);
    if (count == 0) return;
    // The allowance can round the count up past the time actually saved, so the remainder is kept
    // from going below zero.
    impl.accumulator = std::max(0.0f, impl.accumulator - static_cast<float>(count) * FixedStep);
    // After a long frame the time beyond the limit is dropped rather than caught up, so slow
    // frames cannot pile up more and more steps.
    if (count > MaxSubSteps) {
        count = MaxSubSteps;
        impl.accumulator = 0;
    }
    // A world of static bodies only (every mode but the tower: tap areas and walls)
    // has nothing to step or to sync: Box2D makes no contact between two bodies that
    // are not dynamic and moves none of them, and every query syncs for itself.
    const bool moving = std::any_of(impl.bodies.begin(), impl.bodies.end(), [](const auto& entry) {
        return entry.second.rigidbody->m_Type != BodyType2D::Static;
    });
    if (moving) impl.SyncFromNodes();
    for (int i = 0; i < count; ++i) {
        // 8 velocity and 3 position iterations per sub-step. Nodes are not synced between
        // sub-steps.
        if (moving) impl.world.Step(FixedStep, 8, 3);
        // Counted even when nothing moves, so StepCount follows elapsed time.
        ++impl.steps;
    }
    // Written back before delivery, so listeners see nodes where the step left them.
    if (moving) impl.SyncToNodes();
    // Needed in a static world too, since destroying bodies or colliders elsewhere may have queued
    // events.
    impl.Deliver();
}

void PhysicsWorld::Install(FrameLoop& loop) {
    m_LoopUpdate = loop.Add(FramePhase::Physics, [this](float elapsed, float) { Step(elapsed); });
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    m_Impl->SyncFromNodes();
    const float length = direction.Magnitude();
    if (length <= 0 || distance <= 0) return std::nullopt;
    // The direction may have any length: (0, 2) with distance 5 is scaled by 2.5 and ends 5 units
    // up.
    const Vector2 end = origin + direction * (distance / length);
    struct Callback final : b2RayCastCallback {
        Impl* impl;
        LayerMask mask;
        std::optional<RaycastHit2D> hit;
        float fullDistance;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            const Impl::ColliderRecord* record = impl->Collider(Impl::IdOf(fixture));
            // Returning -1 makes Box2D ignore this fixture and carry on with the full ray.
            // Triggers and layers outside the mask are skipped this way.
            if (fixture->IsSensor() || record == nullptr || (mask & PhysicsLayers::Bit(record->layer)) == 0) return -1;
            hit = RaycastHit2D{record->collider, FromB2(point), FromB2(normal), fraction * fullDistance};
            // Returning the fraction cuts the ray at this hit. Fixtures come in no fixed order, so
            // a hit at 0.6 may be replaced by one at 0.3 but not by a farther one; the last hit
            // stored is the nearest.
            return fraction;
        }
    } callback;
    callback.impl = m_Impl.get();
    callback.mask = mask;
    callback.fullDistance = distance;
    m_Impl->world.RayCast(&callback, ToB2(origin), ToB2(end));
    return callback.hit;
}

// Triggers count here, unlike in Raycast. Where colliders overlap, the first in the map's order is
// returned, with no regard to depth.
BoxCollider2D* PhysicsWorld::OverlapPoint(Vector2 point, LayerMask mask) {
    m_Impl->SyncFromNodes();
    for (const auto& [id, record] : m_Impl->colliders) {
        if (record.fixture == nullptr || (mask & PhysicsLayers::Bit(record.layer)) == 0) continue;
        if (record.fixture->TestPoint(ToB2(point))) return record.collider;
    }
    return nullptr;
}

std::vector<PathObstacle> PhysicsWorld::Obstacles(LayerMask mask) {
    std::vector<PathObstacle> out;
    for (const auto& [id, record] : m_Impl->colliders) {
        const BoxCollider2D& collider = *record.collider;
        // The layer comes from the node rather than the record, so a change made since the last
        // sync already counts.
        if (collider.IsTrigger() || (mask & PhysicsLayers::Bit(collider.GetNode().Layer())) == 0) continue;
        const Rect bounds = collider.Bounds();
        // Just the centre and size of the bounds are passed on, so the obstacle carries no
        // rotation.
        out.push_back({.shape = PathObstacle::Shape::Box, .centre = bounds.Center(), .size = {bounds.width, bounds.height}});
    }
    return out;
}

}  // namespace Korvath::Engine
