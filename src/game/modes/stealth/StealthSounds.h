// Rows of the Sound table that only the stealth run plays.
#pragma once

namespace Korvath::StealthSounds {

inline constexpr int Step = 21;
inline constexpr int Strike = 22;
inline constexpr int Caught = 23;
inline constexpr int Win = 24;

}  // namespace Korvath::StealthSounds
