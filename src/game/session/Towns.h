// The towns a player's schools stand in. The first school opens in town 1;
// once a school earns its town's goal (GoalCoinsPerMinute in the first town,
// GoalGrowth times more in each next one, since reputation speeds every later
// school up; measured by the steady-state estimate the screens and the balance
// report's players use, boosts and reputation aside), the player may open a fresh
// school in the next town, up to Constant::Configs::MaxMapId. The old school is
// kept exactly as it was saved and earns no more; the coins start over at a new
// game's coins, and the old school's income turns into reputation.
//
// Reputation rule: opening a town adds 10 reputation for every goal's worth
// the old school earned (so a school opened right at its goal adds 10), and
// every coin the school earns is worth 1 + reputation / 10 times its fee, so
// reputation keeps adding up over the towns.
#pragma once

#include "engine/core/Math.h"

#include <optional>

namespace Korvath {

class SchoolInfo;

namespace Towns {

inline constexpr double GoalCoinsPerMinute = 5e13;
inline constexpr double GoalGrowth = 10;
inline constexpr double ReputationPerGoal = 10;

// The estimated coins a minute of the school as it stands.
[[nodiscard]] double CoinsPerMinute(const SchoolInfo& school);
// The coins a minute the school must earn before the next town opens.
[[nodiscard]] double GoalOf(const SchoolInfo& school);
[[nodiscard]] bool GoalReached(const SchoolInfo& school);
// The town after the school's, or nothing in the last town.
[[nodiscard]] std::optional<int> NextTown(const SchoolInfo& school);
// What opening the next town from this school adds to the reputation.
[[nodiscard]] double ReputationEarned(const SchoolInfo& school);
// What every earned coin is multiplied by at this reputation (1 at 0 or less).
[[nodiscard]] double IncomeFactor(double reputation);
// The light a town's school is seen in: the first town's daylight, then a
// warm, a green and a cool one, so a town is told apart with the same art.
[[nodiscard]] Engine::Color Tint(int town);
// A new game's coins and jade (the "Defalut_Resource" parameter).
[[nodiscard]] double StartCoins();
[[nodiscard]] double StartJade();

}  // namespace Towns
}  // namespace Korvath
