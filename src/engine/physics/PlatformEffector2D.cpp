/*
 * Turns a JSON list of layer names into the platform's collider mask, building it in a local so
 * that a bad entry leaves the current mask untouched.
 */
#include "engine/physics/PlatformEffector2D.h"

#include "engine/physics/PhysicsWorld.h"

#include <nlohmann/json.hpp>

namespace Korvath::Engine {

std::optional<std::string> PlatformEffector2D::ReadFields(const nlohmann::json& fields) {
    if (!fields.is_object()) return "platform effector fields must be an object";
    const auto it = fields.find("colliderMask");
    if (it == fields.end()) return std::nullopt;
    if (!it->is_array()) return "colliderMask must be a list of layer names, not " + it->dump();
    // An empty list leaves this at 0, so Holds() is then false for every layer.
    LayerMask mask = 0;
    for (const auto& name : *it) {
        const int layer = name.is_string() ? m_World.Layers().NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) return "colliderMask names an unknown layer: " + name.dump();
        mask |= PhysicsLayers::Bit(layer);
    }
    m_ColliderMask = mask;
    return std::nullopt;
}

}  // namespace Korvath::Engine
