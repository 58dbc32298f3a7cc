// The school is seen from above and in front: what stands lower on the screen is
// nearer and covers what stands behind it. Characters and the things they walk
// among (fence, gate, counters, the recruiting stand) share one sorting layer
// and take their order from the ground line they stand on, a tenth of a unit per
// step. Props authored in a scene carry the order of their base in the template.
#pragma once

#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <string_view>

namespace Korvath::DepthOrder {

inline constexpr std::string_view Layer = "Roles";

[[nodiscard]] inline int At(float groundY) { return -static_cast<int>(std::trunc(groundY * 10)); }

// Orders the character on the node by where it stands now.
inline void Apply(Engine::SortingGroup* group, const Engine::Node& node) {
    if (group != nullptr) group->SetOrderInLayer(At(node.Position().y));
}

// A single prop standing among the characters (a signpost on a plot placed at
// run time) takes the order of its own ground line.
inline void Apply(Engine::SpriteRenderer* renderer, const Engine::Node& node) {
    if (renderer == nullptr) return;
    renderer->SetSortingLayer(std::string(Layer));
    renderer->SetOrderInLayer(At(node.Position().y));
}

}  // namespace Korvath::DepthOrder
