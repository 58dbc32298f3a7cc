/*
 * Checks how SchoolGrid turns a size into an odd node count and centres its nodes.
 */
#include "game/school/SchoolGrid.h"

#include <gtest/gtest.h>

using namespace Korvath;

TEST(SchoolGrid, NodeCountsAreOddAndCoverTheBoundary) {
    const std::pair<float, int> cases[] = {{0, 1}, {0.4f, 1}, {1, 3}, {1.2f, 3}, {1.5f, 3}, {1.6f, 5}, {9.3f, 19}, {10, 21}};
    for (const auto& [size, nodes] : cases) EXPECT_EQ(SchoolGrid::NodeCount(size), nodes) << size;

    // 10 / 0.5 + 1 = 21 and 16 / 0.5 + 1 = 33, which puts node (10, 16) in the middle.
    const auto grid = SchoolGrid::Create(Bounds::FromCenterSize({1, 7, 0}, {10, 16, 0}), 0.5f);
    EXPECT_EQ(grid.Width(), 21);
    EXPECT_EQ(grid.Depth(), 33);
    EXPECT_EQ(grid.NodePosition(10, 16), (Engine::Vector2{1, 7})) << "a node on the centre";
}
