// What the tower scene's template authors: the camera area before the towers
// grow it, the far view that rides with the camera, where each tower stands,
// the one-way base platforms and the player's start points (element Direction
// of the Tower row is used).
#pragma once

#include "game/camera/Bounds.h"

#include "framework/template/TemplateContext.h"

#include "engine/physics/PlatformEffector2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <vector>

namespace Korvath {

class TowerConfigs : public Engine::Component {
public:
    // Fields: Boundary {"center": [x, y, z], "size": [x, y, z]}, DistantView,
    // LeftTowerBase, RightTowerBase (nodes), PlatformLeft, PlatformRight (nodes
    // with a PlatformEffector2D), PlayerPositions (array of nodes).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context);

    Bounds Boundary;
    Engine::Node* DistantView = nullptr;
    Engine::Node* LeftTowerBase = nullptr;
    Engine::Node* RightTowerBase = nullptr;
    Engine::PlatformEffector2D* PlatformLeft = nullptr;
    Engine::PlatformEffector2D* PlatformRight = nullptr;
    std::vector<Engine::Node*> PlayerPositions;
};

}  // namespace Korvath
