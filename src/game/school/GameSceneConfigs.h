// What the school scene's template authors: the walkable boundary (it fits the
// camera and sizes the path-finding grid), the street ends, the door way-points
// with their random spread, the queue areas in index order and the obstacles the
// grid is scanned against (nodes with a BoxCollider2D: walls, counters).
#pragma once

#include "game/camera/Bounds.h"

#include "framework/template/TemplateContext.h"

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Korvath {

class RecruitArea;
class RegisteredArea;
class TrainingArea;

class GameSceneConfigs : public Engine::Component {
public:
    // Fields: Boundary {"center": [x, y, z], "size": [x, y, z]}, SpawnPositionLeft,
    // SpawnPositionRight, WayPointMidDoorEntrance, WayPointMidDoorExit (nodes),
    // WayPointMidDoorRange [min, max], RegisteredAreas, TrainingAreas, Obstacles
    // (arrays of nodes), RecruitArea (a node with a RecruitArea; optional).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context);

    Bounds Boundary;
    Engine::Node* SpawnPositionLeft = nullptr;
    Engine::Node* SpawnPositionRight = nullptr;
    Engine::Node* WayPointMidDoorEntrance = nullptr;
    Engine::Node* WayPointMidDoorExit = nullptr;
    Engine::Vector2 WayPointMidDoorRange{-1, 1};
    std::vector<RegisteredArea*> RegisteredAreas;
    std::vector<TrainingArea*> TrainingAreas;
    std::vector<Engine::Node*> Obstacles;
    Korvath::RecruitArea* RecruitArea = nullptr;
};

}  // namespace Korvath
