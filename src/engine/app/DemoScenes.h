// Demo scenes by name (korvath --demo NAME): small scenes that show one module
// working on its own, built into a started Application.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Korvath::Engine {

class Application;

class DemoScenes {
public:
    using Builder = std::function<void(Application&)>;
    static void Register(std::string name, Builder builder);
    // nullptr when no demo has that name.
    [[nodiscard]] static const Builder* Find(std::string_view name);
    // "a, b, c" for messages.
    [[nodiscard]] static std::string Names();
};

// Sprites, sliced and mirrored ones, Latin and Chinese text and the dimmed global light.
void BuildEngineDemo(Application& app);
// A fading, popping panel with a sliced frame, fills and a self-scrolling recycling list.
void BuildUiDemo(Application& app);

}  // namespace Korvath::Engine
