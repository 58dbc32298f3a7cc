/*
 * Plays the systems demo headless for seven seconds and watches it from outside. After the demo is
 * built into the started application, the test finds the walker and the coins by name and checks
 * that the obstacles block the path grid. A callback at the end of each frame then gathers flags
 * and counters while Run plays, and they are judged once Run has returned.
 */
#include "engine/app/SystemsDemo.h"

#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/particles/ParticleSystem.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace Korvath::Engine {
namespace {

// Every grid cell whose open square holds the point.
std::vector<std::pair<int, int>> CellsUnder(const GridGraph& graph, Vector2 p) {
    std::vector<std::pair<int, int>> cells;
    // Shrinking the half size leaves a thin gap between cells, so a point on a shared edge belongs
    // to neither and a walker skimming a crate's cell is not counted as inside it. With a node
    // size of 1 the limit is 0.499.
    const float half = graph.NodeSize() / 2 - 0.001f;
    for (int y = 0; y < graph.Depth(); ++y)
        for (int x = 0; x < graph.Width(); ++x) {
            const Vector2 c = graph.NodePosition(x, y);
            if (std::abs(p.x - c.x) < half && std::abs(p.y - c.y) < half) cells.emplace_back(x, y);
        }
    return cells;
}

// The whole demo, headless, long enough to walk the route once: the walker
// gets there around the crates, never stepping on a blocked cell, and the
// coins keep bursting.
TEST(SystemsDemo, WalkerReachesTheRouteEndAroundTheObstaclesWhileCoinsBurst) {
    const Korvath::Testing::TempFolder dataDir("korvath-systems-demo-test");
    ApplicationOptions options{.headless = true, .seconds = 7.0, .dataDir = dataDir.String(),
                               .assetsDir = KORVATH_SOURCE_DIR "/assets",
                               .generatedAssetsDir = KORVATH_BINARY_DIR "/assets"};
    Application app(options);
    ASSERT_EQ(app.Start(), 0);
    // Declared after the application, so it is destroyed before it, and held until the test ends.
    const DemoUpdates running = BuildSystemsDemo(app);

    Node* walker = app.WorldRoot().Find("Walker");
    Node* coins = app.WorldRoot().Find("Coins");
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(coins, nullptr);
    const GridGraph& graph = app.Services().Paths().Graph();
    for (const PathObstacle& o : SystemsDemoLayout::Obstacles()) {
        // The small shift moves the point off a cell edge, where CellsUnder would find nothing, in
        // case a crate's centre lies on one.
        const auto cells = CellsUnder(graph, o.centre + Vector2{0.1f, 0.1f});
        ASSERT_FALSE(cells.empty());
        EXPECT_FALSE(graph.IsWalkable(cells.front().first, cells.front().second)) << "the crates block the grid";
    }

    bool reachedEnd = false, moved = false, facedRight = false;
    int blockedSteps = 0, framesWithCoins = 0, frames = 0;
    // The callback writes to the locals above by reference, so they are declared first and outlive
    // the subscription.
    const Subscription watching = app.Loop().Add(FramePhase::EndOfFrame, [&](float, float) {
        const Vector3 p = walker->LocalPosition();
        const Vector2 feet{p.x, p.y};
        for (const auto& [x, y] : CellsUnder(graph, feet))
            if (!graph.IsWalkable(x, y)) ++blockedSteps;
        // These flags latch: one matching frame is enough, whatever the walker does afterwards.
        if ((feet - SystemsDemoLayout::RouteEnd).Magnitude() < 0.01f) reachedEnd = true;
        if ((feet - SystemsDemoLayout::RouteStart).Magnitude() > 0.5f) moved = true;
        if (walker->LocalScale().x < 0) facedRight = true;
        ++frames;
        // The first 30 frames are left out to give the coins time to start.
        if (frames > 30 && coins->GetComponent<ParticleSystem>()->ParticleCount() > 0) ++framesWithCoins;
    });
    EXPECT_EQ(app.Run(), 0);

    EXPECT_TRUE(moved);
    EXPECT_TRUE(reachedEnd);
    EXPECT_TRUE(facedRight) << "the route runs to the right, so the walker is mirrored";
    EXPECT_EQ(blockedSteps, 0);
    // Bursts may leave gaps, so more than half of the counted frames is enough: with 210 frames,
    // 180 count and at least 91 must show coins.
    EXPECT_GT(framesWithCoins, (frames - 30) / 2);
}

}  // namespace
}  // namespace Korvath::Engine
