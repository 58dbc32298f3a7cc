/*
 * Turns a boundary's centre and extents into a grid graph with odd node counts.
 */
#include "game/school/SchoolGrid.h"

#include <cmath>

namespace Korvath {

// Size 3.2: ceil(6.4) is 7, 7 / 2 * 2 is 6, plus 1 is 7. Size 0 gives 1.
int SchoolGrid::NodeCount(float size) { return static_cast<int>(std::ceil(2 * size)) / 2 * 2 + 1; }

Engine::GridGraph SchoolGrid::Create(const Bounds& boundary, float nodeSize) {
    const Engine::Vector3 size = boundary.Size();
    return Engine::GridGraph({boundary.center.x, boundary.center.y}, NodeCount(size.x), NodeCount(size.y), nodeSize);
}

}  // namespace Korvath
