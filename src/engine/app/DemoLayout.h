// Layout shorthand shared by the demo scenes: one call sets a node's anchors,
// pivot, size and position, adding the rect transform when it has none.
#pragma once

#include "engine/core/Math.h"

namespace Korvath::Engine {

class Node;
class RectTransform;

RectTransform& Place(Node& node, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size);

}  // namespace Korvath::Engine
