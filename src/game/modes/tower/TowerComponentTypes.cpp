/*
 * Ties the type names used in templates to the components they create.
 */
#include "game/modes/tower/TowerComponentTypes.h"

#include "game/modes/tower/SplinePath.h"
#include "game/modes/tower/TowerConfigs.h"
#include "game/modes/tower/TowerForm.h"

#include "engine/spline/Spline.h"

namespace Korvath {

void RegisterTowerComponentTypes(Framework::ComponentRegistry& registry) {
    registry.Register<TowerConfigs>("TowerConfigs");
    registry.Register<SplinePath>("SplinePath");
    registry.Register<TowerForm>("TowerForm");
    // A spline is built from its anchors, so it needs its own factory. Bad anchors are reported
    // and no component is added, in which case SplinePath::GetTrackLine returns null.
    registry.Register("Spline", [](Engine::Node& node, const nlohmann::json& fields, Framework::TemplateContext& context) {
        std::string error;
        auto anchors = Engine::Spline::AnchorsFromJson(fields, error);
        if (!anchors) context.Error("Spline", error);
        else node.AddComponent<Engine::Spline>(std::move(*anchors));
    });
}

}  // namespace Korvath
