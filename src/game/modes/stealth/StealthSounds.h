// Rows of the Sound table that only the stealth run plays.
#pragma once

namespace Korvath::StealthSounds {

inline constexpr int Step = 31;
inline constexpr int Strike = 32;
inline constexpr int Caught = 33;
inline constexpr int Win = 34;

}  // namespace Korvath::StealthSounds
