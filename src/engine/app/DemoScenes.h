// Demo scenes by name (korvath --demo NAME): small scenes that show one module
// working on its own, built into a started Application.
#pragma once

#include "engine/core/Subscription.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvath::Engine {

class Application;

// What a demo leaves running (its frame updates), kept while the demo runs.
using DemoUpdates = std::vector<Subscription>;

class DemoScenes {
public:
    using Builder = std::function<DemoUpdates(Application&)>;
    static void Register(std::string name, Builder builder);
    // nullptr when no demo has that name.
    [[nodiscard]] static const Builder* Find(std::string_view name);
    // "a, b, c" for messages.
    [[nodiscard]] static std::string Names();
};

// Sprites, sliced and mirrored ones, Latin and Chinese text and the dimmed global light.
[[nodiscard]] DemoUpdates BuildEngineDemo(Application& app);
// A fading, popping panel with a sliced frame, fills and a self-scrolling recycling list.
[[nodiscard]] DemoUpdates BuildUiDemo(Application& app);

}  // namespace Korvath::Engine
