// Clips the graphics below a node to the node's rectangle (a scroll view's
// viewport): what lies outside is neither drawn nor hit by touches. Clipping is
// by the axis-aligned box of the rectangle in canvas space.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Korvath::Engine {

class Node;

class RectMask : public Component {
public:
    // Intersection of the enabled masks at and above the node, in canvas space;
    // empty optional when nothing clips it. A rectangle of zero size clips all.
    [[nodiscard]] static std::optional<Rect> ClipOf(const Node& node);
};

}  // namespace Korvath::Engine
