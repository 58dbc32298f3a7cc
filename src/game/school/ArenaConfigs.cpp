/*
 * Turns the node paths of an arena template into pointers. Read only hands callbacks to the
 * context; they fill the lists when the paths are resolved, so this component must still exist
 * then.
 */
#include "game/school/ArenaConfigs.h"

#include "engine/scene/Node.h"

namespace Korvath {

void ArenaConfigs::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    context.ResolveNodes(fields, "facilityContainers", [this](Engine::Node& node) { FacilityContainers.push_back(&node); });
    context.ResolveNode(fields, "trainerPosition", [this](Engine::Node& node) { TrainerPosition = &node; });
    // Bound after the whole tree exists, so a missing component is reported then.
    context.ResolveNodes(fields, "imgPlatform", [this, &context](Engine::Node& node) {
        // A node without the component is reported and skipped, not stored as null. If the second
        // of three nodes fails, index 1 holds the third.
        if (auto* renderer = node.GetComponent<Engine::SpriteRenderer>()) ImgPlatform.push_back(renderer);
        else context.Error("imgPlatform", "node '" + node.Path() + "' has no SpriteRenderer");
    });
    context.ResolveNodes(fields, "decorationMaterials", [this, &context](Engine::Node& node) {
        if (auto* material = node.GetComponent<DecorationMaterial>()) DecorationMaterials.push_back(material);
        else context.Error("decorationMaterials", "node '" + node.Path() + "' has no DecorationMaterial");
    });
}

}  // namespace Korvath
