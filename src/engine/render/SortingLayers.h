// The sorting layers, back to front, in the one fixed order every renderer
// shares. Renderers name their layer; the render system sorts by its index.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Korvath::Engine {

class SortingLayers {
public:
    static constexpr std::array<std::string_view, 5> Names{"Background", "Default", "Roles", "Effects", "UI"};
    // Index of the named layer; an unknown name is reported once and sorts as "Default".
    [[nodiscard]] static std::int16_t IdOf(std::string_view name);
};

}  // namespace Korvath::Engine
