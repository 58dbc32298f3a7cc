/*
 * Fills the scene's configuration from its template JSON. Plain values are read directly; node
 * references go through the template context, whose callbacks store the node or the component
 * found on it. Problems are reported to the context under the field's key. The callbacks hold this
 * object and the context by address, so both must outlive the resolving.
 */
#include "game/school/GameSceneConfigs.h"

#include "game/school/RecruitArea.h"
#include "game/school/RegisteredArea.h"
#include "game/school/TrainingArea.h"
#include "game/util/TemplateFields.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"

namespace Korvath {

void GameSceneConfigs::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    TemplateFields::ReadBounds(fields, context, "Boundary", Boundary);
    const std::pair<const char*, Engine::Node**> nodes[] = {{"SpawnPositionLeft", &SpawnPositionLeft},
                                                           {"SpawnPositionRight", &SpawnPositionRight},
                                                           {"WayPointMidDoorEntrance", &WayPointMidDoorEntrance},
                                                           {"WayPointMidDoorExit", &WayPointMidDoorExit}};
    for (const auto& [key, target] : nodes) {
        // The default null pointer would not show that a key is absent, so each of these four is
        // checked by name.
        if (!fields.contains(key)) context.Error(key, "missing node reference");
        // The target pointer is copied into the callback, which then doesn't depend on the loop's
        // own variables.
        context.ResolveNode(fields, key, [target = target](Engine::Node& node) { *target = &node; });
    }
    if (const auto it = fields.find("WayPointMidDoorRange"); it != fields.end()) {
        // Array shape and size are tested before the elements are touched. [-0.5, 0.5] is taken
        // and equal ends pass, while [1, -1] is reported and the range keeps its default of -1 to
        // 1.
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            (*it)[0].get<float>() > (*it)[1].get<float>()) {
            context.Error("WayPointMidDoorRange", "expected [min, max] with min <= max");
        } else {
            WayPointMidDoorRange = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        }
    }
    context.ResolveNodes(fields, "RegisteredAreas", [this, &context](Engine::Node& node) {
        auto* area = node.GetComponent<RegisteredArea>();
        // A node without the component adds no entry, so list positions count accepted areas only.
        if (area == nullptr) context.Error("RegisteredAreas", "node '" + node.Path() + "' has no RegisteredArea");
        else RegisteredAreas.push_back(area);
    });
    context.ResolveNodes(fields, "TrainingAreas", [this, &context](Engine::Node& node) {
        auto* area = node.GetComponent<TrainingArea>();
        if (area == nullptr) context.Error("TrainingAreas", "node '" + node.Path() + "' has no TrainingArea");
        else TrainingAreas.push_back(area);
    });
    context.ResolveNode(fields, "RecruitArea", [this, &context](Engine::Node& node) {
        // The member RecruitArea hides the class of the same name here, hence the qualified type.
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
