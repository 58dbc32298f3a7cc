#include "engine/path/PathFinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Korvath::Engine;

namespace {

// A grid drawn as text, top row first: '#' blocked, '.' open. Node size 1, so
// node (x, y) sits at world (x, y) when the centre is the middle of the map.
GridGraph FromMap(const std::vector<std::string>& rows) {
    const int depth = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    GridGraph grid({(width - 1) * 0.5f, (depth - 1) * 0.5f}, width, depth, 1.0f);
    for (int r = 0; r < depth; ++r)
        for (int x = 0; x < width; ++x) grid.SetWalkable(x, depth - 1 - r, rows[r][x] != '#');
    return grid;
}

float Length(const Path& path) {
    float total = 0;
    for (std::size_t i = 1; i < path.waypoints.size(); ++i)
        total += Vector2::Distance(path.waypoints[i - 1], path.waypoints[i]);
    return total;
}

// Every leg of the path must be walkable in a straight line.
void ExpectWalkable(const GridGraph& grid, const Path& path) {
    for (std::size_t i = 1; i < path.waypoints.size(); ++i)
        EXPECT_TRUE(grid.LineOfSight(path.waypoints[i - 1], path.waypoints[i])) << "leg " << i;
}

}  // namespace

TEST(PathFinder, RawSearchFindsTheShortestOctileRoute) {
    struct Case {
        const char* name;
        std::vector<std::string> map;
        Vector2 start, end;
        float length;
    };
    const float d = std::sqrt(2.0f);
    const std::vector<Case> cases = {
        {"diagonal", {".....", ".....", ".....", ".....", "....."}, {0, 0}, {4, 4}, 4 * d},
        {"knight offset", {".....", ".....", "....."}, {0, 0}, {4, 2}, 2 * d + 2},
        // The walls leave only the top row open, and no diagonal slips past a wall end.
        {"blocked corridor", {".....", ".#.#.", ".#.#.", ".#.#.", "..#.."}, {0, 0}, {4, 0}, 12},
        // Two blocks touch at a corner: the one-step diagonal between them is
        // closed, so the walk goes round the top.
        {"no corner cutting", {"...", ".#.", "#..", "..."}, {0, 2}, {1, 1}, 6},
    };
    for (const Case& c : cases) {
        const GridGraph grid = FromMap(c.map);
        PathFinder finder;
        finder.SetSmoothing(false);
        const Path path = finder.FindPath(grid, c.start, c.end);
        ASSERT_FALSE(path.error) << c.name << ": " << path.errorText;
        EXPECT_NEAR(Length(path), c.length, 1e-3f) << c.name;
        EXPECT_EQ(path.waypoints.front(), c.start) << c.name;
        EXPECT_EQ(path.waypoints.back(), c.end) << c.name;
    }
}

TEST(PathFinder, CornerRuleHoldsOnDiagonalSteps) {
    // The only step out of the start would pass between two blocks.
    const GridGraph grid = FromMap({"#.", ".#"});
    PathFinder finder;
    const Path path = finder.FindPath(grid, {0, 0}, {1, 1});
    EXPECT_TRUE(path.error);
}

TEST(PathFinder, SmoothingStraightensAnOpenFieldAndKeepsExactEnds) {
    GridGraph grid({0, 0}, 21, 21, 0.5f);
    PathFinder finder;
    const Vector2 start{-4.1f, -3.3f};
    const Vector2 end{4.3f, 1.7f};
    const Path path = finder.FindPath(grid, start, end);
    ASSERT_FALSE(path.error);
    ASSERT_EQ(path.waypoints.size(), 2u);
    EXPECT_EQ(path.waypoints.front(), start);
    EXPECT_EQ(path.waypoints.back(), end);
}

TEST(PathFinder, SmoothedPathAroundAWallStaysWalkableAndShort) {
    const GridGraph grid = FromMap({
        ".........",
        ".........",
        "....#....",
        "....#....",
        "....#....",
        "....#....",
        ".........",
    });
    PathFinder finder;
    finder.SetSmoothing(false);
    const Path raw = finder.FindPath(grid, {0, 3}, {8, 3});
    finder.SetSmoothing(true);
    const Path smooth = finder.FindPath(grid, {0, 3}, {8, 3});
    ASSERT_FALSE(smooth.error);
    ExpectWalkable(grid, smooth);
    EXPECT_LT(smooth.waypoints.size(), raw.waypoints.size());
    EXPECT_LE(Length(smooth), Length(raw) + 1e-4f);
}

TEST(PathFinder, UnreachableAndOffGridEndsAnswerWithAnError) {
    const GridGraph grid = FromMap({"..#..", "..#..", "..#.."});
    PathFinder finder;
    finder.SetSnapDistance(1.0f);
    const Path walled = finder.FindPath(grid, {0, 0}, {4, 0});
    EXPECT_TRUE(walled.error);
    EXPECT_FALSE(walled.errorText.empty());
    const Path offGrid = finder.FindPath(grid, {0, 0}, {40, 0});
    EXPECT_TRUE(offGrid.error);
    EXPECT_TRUE(offGrid.waypoints.empty());
    // Just off the edge, within the snap distance, still answers.
    const Path nearEdge = finder.FindPath(grid, {0, 0}, {-0.8f, 2.0f});
    EXPECT_FALSE(nearEdge.error) << nearEdge.errorText;
    EXPECT_EQ(nearEdge.waypoints.back(), (Vector2{-0.8f, 2.0f}));
}

TEST(PathFinder, EqualSearchesGiveEqualPaths) {
    GridGraph grid({0, 0}, 31, 31, 0.5f);
    const std::vector<PathObstacle> obstacles = {
        {.shape = PathObstacle::Shape::Box, .centre = {0, 0}, .size = {3, 3}},
        {.shape = PathObstacle::Shape::Circle, .centre = {-3, 4}, .radius = 1.2f},
    };
    grid.Scan(obstacles);
    PathFinder a;
    PathFinder b;
    const Path first = a.FindPath(grid, {-6, -6}, {6, 6});
    (void)a.FindPath(grid, {6, -6}, {-6, 6});  // reused buffers must not leak into the next search
    const Path again = a.FindPath(grid, {-6, -6}, {6, 6});
    const Path other = b.FindPath(grid, {-6, -6}, {6, 6});
    ASSERT_FALSE(first.error);
    EXPECT_EQ(first.waypoints, again.waypoints);
    EXPECT_EQ(first.waypoints, other.waypoints);
    ExpectWalkable(grid, first);
}

// A finder keeps the routes it found: after the grid changes (a node set, a
// rescan, another grid), a search sees the new walls, never a kept route through them.
TEST(PathFinder, AKeptRouteIsNeverWalkedThroughAWallBuiltSince) {
    const std::vector<std::string> open = {
        ".......",
        ".......",
        ".......",
    };
    struct Change {
        const char* name;
        std::function<void(GridGraph&)> apply;
    };
    const std::vector<Change> changes = {
        {"nodes set one by one", [](GridGraph& g) { g.SetWalkable(3, 1, false), g.SetWalkable(3, 2, false); }},
        {"a rescan", [](GridGraph& g) { g.Scan(std::vector<PathObstacle>{{.centre = {3, 1.5f}, .size = {1, 2}}}); }},
        {"another grid of the same size", [&](GridGraph& g) {
             g = FromMap({
                 "...#...",
                 "...#...",
                 ".......",
             });
         }},
    };
    for (const Change& change : changes) {
        GridGraph grid = FromMap(open);
        PathFinder finder;
        const Path before = finder.FindPath(grid, {0, 1}, {6, 1});
        ASSERT_FALSE(before.error) << change.name;
        EXPECT_EQ(before.waypoints.size(), 2u) << change.name << ": a straight walk across the open field";
        change.apply(grid);
        const Path after = finder.FindPath(grid, {0, 1}, {6, 1});
        ASSERT_FALSE(after.error) << change.name << ": " << after.errorText;
        EXPECT_GT(after.waypoints.size(), 2u) << change.name << ": the wall is walked around";
        ExpectWalkable(grid, after);
        PathFinder fresh;
        EXPECT_EQ(after.waypoints, fresh.FindPath(grid, {0, 1}, {6, 1}).waypoints) << change.name;
    }
}
