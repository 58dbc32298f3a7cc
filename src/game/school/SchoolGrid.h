// The school's path-finding grid, sized from the walkable boundary: centred on it,
// with an odd number of nodes across and up so that a node sits on the centre.
// The scene builds it when it is shown and rescans it against its obstacles.
#pragma once

#include "game/camera/Bounds.h"

#include "engine/path/GridGraph.h"

namespace Korvath {

struct SchoolGrid {
    // Nodes across (x) and up (y) for a boundary: (⌈2 × size⌉ ÷ 2) × 2 + 1 each,
    // with integer division.
    [[nodiscard]] static int NodeCount(float size);
    [[nodiscard]] static Engine::GridGraph Create(const Bounds& boundary, float nodeSize);
};

}  // namespace Korvath
