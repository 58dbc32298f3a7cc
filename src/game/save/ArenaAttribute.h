// Ids of an arena's three upgradable attributes.
#pragma once

namespace Korvath::ArenaAttribute {

inline constexpr int Count = 1;
inline constexpr int TeachingSpeed = 2;
inline constexpr int TeachingIncome = 3;

}  // namespace Korvath::ArenaAttribute
