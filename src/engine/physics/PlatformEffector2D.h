// Makes the box collider on the same node a one-way platform: bodies coming
// from below (or from the side) pass up through it; bodies landing from above
// are held. Only bodies whose layer is in the collider mask are held; the mask
// can change at run time (the tower culls a layer so its bodies fall through a
// floor, and restores it). A body that began passing through keeps passing
// until it has left the platform, so restoring a layer never snaps it back up.
#pragma once

#include "engine/physics/PhysicsLayers.h"
#include "engine/scene/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace Korvath::Engine {

class PhysicsWorld;

class PlatformEffector2D : public Component {
public:
    explicit PlatformEffector2D(PhysicsWorld& world, LayerMask colliderMask = AllLayers)
        : m_World(world), m_ColliderMask(colliderMask) {}

    [[nodiscard]] LayerMask ColliderMask() const { return m_ColliderMask; }
    void SetColliderMask(LayerMask mask) { m_ColliderMask = mask; }
    [[nodiscard]] bool Holds(int layer) const { return (m_ColliderMask & PhysicsLayers::Bit(layer)) != 0; }

    // Reads "colliderMask": a list of layer names. Returns the problem, if any.
    [[nodiscard]] std::optional<std::string> ReadFields(const nlohmann::json& fields);

private:
    PhysicsWorld& m_World;
    LayerMask m_ColliderMask;
};

}  // namespace Korvath::Engine
