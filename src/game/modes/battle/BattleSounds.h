// The battle's sounds: the tower duel's rows of the Sound table, for the same
// things (a dart thrown and blocked, a dart that hits, a body that falls, the
// end of the fight).
#pragma once

#include "game/modes/tower/TowerSounds.h"

namespace Korvath::BattleSounds {

inline constexpr int Blocked = TowerSounds::DartThrow;
inline constexpr int Hit = TowerSounds::DartHit;
inline constexpr int Fall = TowerSounds::Fall;
inline constexpr int Won = TowerSounds::Win;
inline constexpr int Lost = TowerSounds::Lose;

}  // namespace Korvath::BattleSounds
