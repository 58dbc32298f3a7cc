#include "engine/path/GridGraph.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Korvath::Engine;

namespace {

std::vector<int> Blocked(const GridGraph& grid) {
    std::vector<int> out;
    for (int y = 0; y < grid.Depth(); ++y)
        for (int x = 0; x < grid.Width(); ++x)
            if (!grid.IsWalkable(x, y)) out.push_back(grid.Index(x, y));
    return out;
}

}  // namespace

TEST(GridGraph, NodesAreCentredOnTheGridCentre) {
    const GridGraph grid({10, 20}, 5, 3, 0.5f);
    EXPECT_EQ(grid.NodePosition(2, 1), (Vector2{10, 20}));
    EXPECT_EQ(grid.NodePosition(0, 0), (Vector2{9, 19.5f}));
    EXPECT_EQ(grid.NodePosition(grid.Index(4, 2)), (Vector2{11, 20.5f}));
}

TEST(GridGraph, ScanBlocksNodesUnderBoxesAndCircles) {
    GridGraph grid({0, 0}, 9, 9, 1.0f);
    // A 2 × 2 box over world 0.5..2.5 on both axes, its edges on cell borders,
    // blocks the four nodes at 1 and 2 (indices 5 and 6), not the rows it only touches.
    const std::vector<PathObstacle> box = {{.shape = PathObstacle::Shape::Box, .centre = {1.5f, 1.5f}, .size = {2, 2}}};
    grid.Scan(box);
    EXPECT_EQ(Blocked(grid), (std::vector<int>{grid.Index(5, 5), grid.Index(6, 5), grid.Index(5, 6), grid.Index(6, 6)}));

    const std::vector<PathObstacle> circle = {{.shape = PathObstacle::Shape::Circle, .centre = {0, 0}, .radius = 0.4f}};
    grid.Scan(circle);
    EXPECT_EQ(Blocked(grid), (std::vector<int>{grid.Index(4, 4)}));

    // A wider footprint keeps walkers further away from the same circle.
    grid.SetCollisionDiameter(3.0f);
    grid.Scan(circle);
    EXPECT_EQ(Blocked(grid).size(), 9u);
}

TEST(GridGraph, RescanFollowsAMovedObstacle) {
    GridGraph grid({0, 0}, 9, 3, 1.0f);
    std::vector<PathObstacle> obstacles = {{.shape = PathObstacle::Shape::Box, .centre = {-3, 0}, .size = {0.8f, 3}}};
    grid.Scan(obstacles);
    EXPECT_FALSE(grid.IsWalkable(1, 1));
    EXPECT_TRUE(grid.IsWalkable(7, 1));
    obstacles[0].centre = {3, 0};
    grid.Scan(obstacles);
    EXPECT_TRUE(grid.IsWalkable(1, 1));
    EXPECT_FALSE(grid.IsWalkable(7, 1));
}

TEST(GridGraph, NearestWalkableNodeRespectsTheLimit) {
    GridGraph grid({0, 0}, 5, 5, 1.0f);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y) grid.SetWalkable(x, y, false);
    // Only the top row is open.
    EXPECT_EQ(grid.GetNearest({0.2f, -2}, 5.0f), grid.Index(2, 4));
    EXPECT_EQ(grid.GetNearest({0.2f, -2}, 3.0f), std::nullopt);
    EXPECT_EQ(grid.GetNearest({-1.1f, 2.4f}, 0.5f), grid.Index(1, 4));
}

TEST(GridGraph, LineOfSightNeverSlipsBetweenBlockedCells) {
    // Node size 1, centre (2, 2): cell (x, y) spans [x - 0.5, x + 0.5) in world units.
    GridGraph grid({2, 2}, 5, 5, 1.0f);
    grid.SetWalkable(2, 2, false);
    grid.SetWalkable(3, 3, false);
    struct Case {
        Vector2 from, to;
        bool visible;
    };
    const Case cases[] = {
        {{0, 0}, {4, 0}, true},           // along an open row
        {{0, 2}, {4, 2}, false},          // through the blocked cell
        {{0, 0}, {4, 1}, true},           // shallow, below the blocks
        {{2, 3}, {3, 2}, false},          // exactly through the corner the two blocks share
        {{0, 4}, {4, 0}, false},          // the anti-diagonal crosses (2, 2)
        {{0, 0}, {9, 0}, false},          // leaves the grid
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.LineOfSight(c.from, c.to), c.visible) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
}

TEST(GridGraph, NearestFromFarOffTheGridIsBoundedAndExact) {
    GridGraph grid({0, 0}, 101, 201, 0.5f);
    EXPECT_EQ(grid.GetNearest({1e6f, 0}, 10.0f), std::nullopt);
    EXPECT_EQ(grid.GetNearest({200, 0.1f}, 400.0f), grid.Index(100, 100));
    EXPECT_EQ(grid.GetNearest({-40, -80}, 100.0f), grid.Index(0, 0));
}
