// Small enums that table columns hold as integers.
#pragma once

#include <cstdint>

namespace Korvath {

enum class RoleType : std::int32_t { Reception = 1, Recruit = 2, Trainee = 3, Trainer = 4 };

enum class UpgradeType : std::int32_t { Recruit = 1, Arena = 2, Reception = 3 };

enum class DecorationType : std::int32_t { Floor = 1, Platform = 2, Facility = 3, Ornaments = 4, WallDecoration = 5 };

}  // namespace Korvath
