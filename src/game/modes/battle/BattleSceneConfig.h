// What the battle scene's template authors: the camera's area, where the
// trainer appears and where he walks to, and the four position arrays of the
// fight. The arrays are parallel, one entry per fighter of a side: slot i of
// one side pairs with attack position i of the other side's array.
#pragma once

#include "game/camera/Bounds.h"

#include "framework/template/TemplateContext.h"

#include "engine/scene/Component.h"

#include <vector>

namespace Korvath {

class BattleSceneConfig : public Engine::Component {
public:
    // Fields: Boundary {"center": [x, y, z], "size": [x, y, z]}, SpawnPosition,
    // EndPosition (nodes), LeftSpawnPostions, LeftAttackPositions,
    // RightSpawnPostions, RightAttackPositions (arrays of nodes, all of one
    // non-zero length).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context);

    Bounds Boundary;
    Engine::Node* SpawnPosition = nullptr;
    Engine::Node* EndPosition = nullptr;
    std::vector<Engine::Node*> LeftSpawnPostions;
    std::vector<Engine::Node*> LeftAttackPositions;
    std::vector<Engine::Node*> RightSpawnPostions;
    std::vector<Engine::Node*> RightAttackPositions;
};

}  // namespace Korvath
