// The engine-systems demo (korvath --demo systems): a six-part character that
// path-finds around crates on a wooden floor and walks there and back, coins
// bursting from a chest, and a panel that pops in over a self-scrolling list.
// The route and the crates are fixed here so that a run can be checked against
// them.
#pragma once

#include "engine/app/DemoScenes.h"
#include "engine/core/Math.h"
#include "engine/path/GridGraph.h"

#include <array>

namespace Korvath::Engine {

class Application;

struct SystemsDemoLayout {
    static constexpr Vector2 RouteStart{-3.5f, -8.0f};
    static constexpr Vector2 RouteEnd{3.5f, -1.0f};
    static constexpr Vector2 GridCentre{0, -4.5f};
    static constexpr int GridSize = 20;  // nodes on each side
    static constexpr float NodeSize = 0.5f;
    // Seconds the walker rests at each end of the route.
    static constexpr float RestSeconds = 1.0f;
    static constexpr float WalkSpeed = 2.5f;  // world units per second
    [[nodiscard]] static std::array<PathObstacle, 4> Obstacles();
};

// The walking character's node is named "Walker", the coin effect's "Coins".
[[nodiscard]] DemoUpdates BuildSystemsDemo(Application& app);

}  // namespace Korvath::Engine
