// The two towers share their storey templates; the right one, drawn mirrored,
// is told apart by a cool tint over all its sprites.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

#include <vector>

namespace Korvath::TowerLook {

inline const Engine::Color RightTowerTint{0.80f, 0.80f, 0.95f, 1};

// xScale: the storey's x scale; negative for the right tower.
inline void Tint(const Engine::Node& storey, float xScale) {
    std::vector<Engine::SpriteRenderer*> renderers;
    storey.GetComponentsInChildren<Engine::SpriteRenderer>(renderers, true);
    for (Engine::SpriteRenderer* renderer : renderers) renderer->SetColor(xScale < 0 ? RightTowerTint : Engine::Color::White());
}

}  // namespace Korvath::TowerLook
