// The tower duel's rows of the Sound table.
#pragma once

namespace Korvath::TowerSounds {

inline constexpr int DartThrow = 20;
inline constexpr int DartHit = 21;
inline constexpr int Fall = 22;
inline constexpr int Win = 23;
inline constexpr int Lose = 24;

}  // namespace Korvath::TowerSounds
