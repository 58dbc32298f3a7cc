#include "game/school/GameSceneConfigs.h"

#include "game/school/RecruitArea.h"
#include "game/school/RegisteredArea.h"
#include "game/school/TrainingArea.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"

namespace Korvath {

namespace {

bool ReadVector3(const nlohmann::json& value, Engine::Vector3& out) {
    if (!value.is_array() || value.size() != 3) return false;
    for (const auto& v : value) {
        if (!v.is_number()) return false;
    }
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
}

}  // namespace

void GameSceneConfigs::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    Engine::Vector3 centre, size;
    const auto boundary = fields.find("Boundary");
    if (boundary == fields.end() || !boundary->is_object() || !boundary->contains("center") || !boundary->contains("size") ||
        !ReadVector3((*boundary)["center"], centre) || !ReadVector3((*boundary)["size"], size)) {
        context.Error("Boundary", "expected {\"center\": [x, y, z], \"size\": [x, y, z]}");
    } else {
        Boundary = Bounds::FromCenterSize(centre, size);
    }
    const std::pair<const char*, Engine::Node**> nodes[] = {{"SpawnPositionLeft", &SpawnPositionLeft},
                                                           {"SpawnPositionRight", &SpawnPositionRight},
                                                           {"WayPointMidDoorEntrance", &WayPointMidDoorEntrance},
                                                           {"WayPointMidDoorExit", &WayPointMidDoorExit}};
    for (const auto& [key, target] : nodes) {
        if (!fields.contains(key)) context.Error(key, "missing node reference");
        context.ResolveNode(fields, key, [target = target](Engine::Node& node) { *target = &node; });
    }
    if (const auto it = fields.find("WayPointMidDoorRange"); it != fields.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            (*it)[0].get<float>() > (*it)[1].get<float>()) {
            context.Error("WayPointMidDoorRange", "expected [min, max] with min <= max");
        } else {
            WayPointMidDoorRange = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        }
    }
    context.ResolveNodes(fields, "RegisteredAreas", [this, &context](Engine::Node& node) {
        auto* area = node.GetComponent<RegisteredArea>();
        if (area == nullptr) context.Error("RegisteredAreas", "node '" + node.Path() + "' has no RegisteredArea");
        else RegisteredAreas.push_back(area);
    });
    context.ResolveNodes(fields, "TrainingAreas", [this, &context](Engine::Node& node) {
        auto* area = node.GetComponent<TrainingArea>();
        if (area == nullptr) context.Error("TrainingAreas", "node '" + node.Path() + "' has no TrainingArea");
        else TrainingAreas.push_back(area);
    });
    context.ResolveNode(fields, "RecruitArea", [this, &context](Engine::Node& node) {
        RecruitArea = node.GetComponent<Korvath::RecruitArea>();
        if (RecruitArea == nullptr) context.Error("RecruitArea", "node '" + node.Path() + "' has no RecruitArea");
    });
    context.ResolveNodes(fields, "Obstacles", [this, &context](Engine::Node& node) {
        if (node.GetComponent<Engine::BoxCollider2D>() == nullptr) {
            context.Error("Obstacles", "node '" + node.Path() + "' has no BoxCollider2D");
        } else {
            Obstacles.push_back(&node);
        }
    });
}

}  // namespace Korvath
