/*
 * Turns template fields into the tower scene's settings. The boundary is parsed directly, while
 * node references go through the context, whose callbacks store the pointers. A bad field is
 * reported and reading goes on, so one pass can report several mistakes and the member concerned
 * keeps its default.
 */
#include "game/modes/tower/TowerConfigs.h"

#include <nlohmann/json.hpp>

namespace Korvath {
namespace {

// Writes out only after the whole array has passed, so a failure such as [1, 2] leaves it
// untouched.
bool ReadVector3(const nlohmann::json& value, Engine::Vector3& out) {
    if (!value.is_array() || value.size() != 3) return false;
    for (const auto& v : value)
        if (!v.is_number()) return false;
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
}

}  // namespace

void TowerConfigs::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    Engine::Vector3 centre, size;
    const auto boundary = fields.find("Boundary");
    // The order of the tests matters: the end iterator must not be dereferenced, and value()
    // throws on anything but an object. A missing center or size becomes a null value, which
    // ReadVector3 rejects.
    if (boundary == fields.end() || !boundary->is_object() || !ReadVector3(boundary->value("center", nlohmann::json()), centre) ||
        !ReadVector3(boundary->value("size", nlohmann::json()), size)) {
        context.Error("Boundary", "expected {\"center\": [x, y, z], \"size\": [x, y, z]}");
    } else {
        Boundary = Bounds::FromCenterSize(centre, size);
    }
    const std::pair<const char*, Engine::Node**> nodes[] = {
        {"DistantView", &DistantView}, {"LeftTowerBase", &LeftTowerBase}, {"RightTowerBase", &RightTowerBase}};
    for (const auto& [key, target] : nodes) {
        if (!fields.contains(key)) context.Error(key, "missing node reference");
        // The callback holds its own copy of the member's address and does not depend on the loop
        // variables.
        context.ResolveNode(fields, key, [target](Engine::Node& node) { *target = &node; });
    }
    const std::pair<const char*, Engine::PlatformEffector2D**> platforms[] = {{"PlatformLeft", &PlatformLeft},
                                                                            {"PlatformRight", &PlatformRight}};
    for (const auto& [key, target] : platforms) {
        if (!fields.contains(key)) context.Error(key, "missing node reference");
        context.ResolveNode(fields, key, [&context, key, target](Engine::Node& node) {
            *target = node.GetComponent<Engine::PlatformEffector2D>();
            if (*target == nullptr) context.Error(key, "node '" + node.Path() + "' has no PlatformEffector2D");
        });
    }
    if (!fields.contains("PlayerPositions")) context.Error("PlayerPositions", "missing node references");
    // Nodes are appended in the order of the callbacks, which fixes the indices.
    context.ResolveNodes(fields, "PlayerPositions", [this](Engine::Node& node) { PlayerPositions.push_back(&node); });
}

}  // namespace Korvath
