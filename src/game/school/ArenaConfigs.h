// The authored layout of an arena room: the facility slots under "Arena" (slot i
// hosts facility i), the trainer's place, the platform pictures and the nodes
// that decorations switch.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "framework/template/TemplateContext.h"
#include "game/school/DecorationMaterial.h"

#include <vector>

namespace Korvath {

class ArenaConfigs : public Engine::Component {
public:
    // Fields, all node paths from the arena's root: "facilityContainers" [..],
    // "trainerPosition", "imgPlatform" [..] (nodes with a SpriteRenderer) and
    // "decorationMaterials" [..] (nodes with a DecorationMaterial).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context);

    std::vector<Engine::Node*> FacilityContainers;
    Engine::Node* TrainerPosition = nullptr;
    std::vector<Engine::SpriteRenderer*> ImgPlatform;
    std::vector<DecorationMaterial*> DecorationMaterials;
};

}  // namespace Korvath
