// The 2D physics world (Box2D underneath; no Box2D type leaves this folder).
// Units are the engine's world units (100 design pixels), y up, gravity
// (0, -9.81) by default. Step() advances by whole fixed sub-steps of 1/60 s
// carried in an accumulator, so a run gives the same motion at any frame rate.
// Order within a step: nodes → bodies (teleports, kinematic and static
// bodies, resized colliders, re-filtered layers), the sub-steps, bodies → nodes
// (dynamic bodies), then contact callbacks (see PhysicsListener).
// Install() runs Step in FramePhase::Physics with the frame's scaled time.
// The world must outlive every physics component made with it, and the frame
// loop it is installed in must outlive the world.
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/Math.h"
#include "engine/path/GridGraph.h"
#include "engine/physics/PhysicsLayers.h"

#include <memory>
#include <optional>
#include <vector>

namespace Korvath::Engine {

class BoxCollider2D;
class Rigidbody2D;

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
};

class PhysicsWorld {
public:
    static constexpr float FixedStep = 1.0f / 60.0f;
    // A long frame (a stall, a debugger) is not caught up beyond this many sub-steps.
    static constexpr int MaxSubSteps = 8;

    explicit PhysicsWorld(Vector2 gravity = {0, -9.81f});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    [[nodiscard]] PhysicsLayers& Layers();
    [[nodiscard]] const PhysicsLayers& Layers() const;
    [[nodiscard]] Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);

    void Step(float elapsed);
    void Install(FrameLoop& loop);
    // Sub-steps taken so far.
    [[nodiscard]] std::uint64_t StepCount() const;

    // The closest non-trigger collider on the mask crossed by the ray.
    [[nodiscard]] std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance,
                                                      LayerMask mask = AllLayers);
    // A collider (trigger or not) on the mask containing the point, lowest id first.
    [[nodiscard]] BoxCollider2D* OverlapPoint(Vector2 point, LayerMask mask = AllLayers);
    // The world bounds of every non-trigger collider on the mask, as boxes for a
    // path grid's Scan().
    [[nodiscard]] std::vector<PathObstacle> Obstacles(LayerMask mask);

private:
    struct Impl;
    friend class Rigidbody2D;
    friend class BoxCollider2D;
    [[nodiscard]] Impl& Internals() { return *m_Impl; }

    std::unique_ptr<Impl> m_Impl;
    Subscription m_LoopUpdate;
};

}  // namespace Korvath::Engine
