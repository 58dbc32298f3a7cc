// A* on a school-sized grid: 101 × 201 nodes of 0.5 with 120 scattered
// obstacles: corner to opposite corner (raw and smoothed), a walled-in goal,
// and the rescan itself.
#include "engine/core/Random.h"
#include "engine/path/PathFinder.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Korvath::Engine;

namespace {

GridGraph ScatteredGrid() {
    GridGraph grid({0, 0}, 101, 201, 0.5f);
    Random::Seed(7);
    std::vector<PathObstacle> obstacles;
    for (int i = 0; i < 120; ++i) {
        const Vector2 centre{Random::Range(-23.0f, 23.0f), Random::Range(-48.0f, 48.0f)};
        if (i % 3 == 0)
            obstacles.push_back({.shape = PathObstacle::Shape::Circle, .centre = centre, .radius = Random::Range(0.5f, 1.5f)});
        else
            obstacles.push_back({.shape = PathObstacle::Shape::Box, .centre = centre,
                                 .size = {Random::Range(1.0f, 4.0f), Random::Range(0.5f, 2.0f)}});
    }
    grid.Scan(obstacles);
    return grid;
}

void CornerToCorner(benchmark::State& state) {
    const GridGraph grid = ScatteredGrid();
    PathFinder finder;
    finder.SetSmoothing(state.range(0) != 0);
    const Vector2 start = grid.NodePosition(0, 0);
    const Vector2 end = grid.NodePosition(grid.Width() - 1, grid.Depth() - 1);
    std::size_t waypoints = 0;
    for (auto _ : state) {
        const Path path = finder.FindPath(grid, start, end);
        if (path.error) state.SkipWithError("no path");
        waypoints = path.waypoints.size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["waypoints"] = static_cast<double>(waypoints);
}
BENCHMARK(CornerToCorner)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The worst case: the goal is walled in, so the whole grid is expanded before
// the search gives up.
void Unreachable(benchmark::State& state) {
    GridGraph grid = ScatteredGrid();
    const int gx = grid.Width() - 3;
    const int gy = grid.Depth() - 3;
    for (int y = gy - 1; y <= gy + 1; ++y)
        for (int x = gx - 1; x <= gx + 1; ++x) grid.SetWalkable(x, y, x == gx && y == gy);
    PathFinder finder;
    const Vector2 start = grid.NodePosition(0, 0);
    const Vector2 end = grid.NodePosition(gx, gy);
    for (auto _ : state) {
        const Path path = finder.FindPath(grid, start, end);
        if (!path.error) state.SkipWithError("found a path through the wall");
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(Unreachable)->Unit(benchmark::kMicrosecond);

void Scan(benchmark::State& state) {
    // The scan and the area labelling the first search after it needs.
    for (auto _ : state) {
        const GridGraph grid = ScatteredGrid();
        benchmark::DoNotOptimize(grid.Area(0));
    }
}
BENCHMARK(Scan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
