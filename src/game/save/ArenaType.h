// The three kinds of arena a school can build (0 = none chosen).
#pragma once

#include <cstdint>

namespace Korvath {

enum class ArenaType : std::int32_t { None = 0, Dart = 1, Fireball = 2, Double = 3 };

}  // namespace Korvath
