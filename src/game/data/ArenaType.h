// The three kinds of arena a school can build (0 = none chosen).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Korvath {

enum class ArenaType : std::int32_t { None = 0, Dart = 1, Fireball = 2, Double = 3 };

// The kind's name ("Fireball"); nothing for a number outside the enum.
[[nodiscard]] constexpr std::optional<std::string_view> ArenaTypeName(ArenaType type) {
    switch (type) {
        case ArenaType::None: return "None";
        case ArenaType::Dart: return "Dart";
        case ArenaType::Fireball: return "Fireball";
        case ArenaType::Double: return "Double";
    }
    return std::nullopt;
}

}  // namespace Korvath
