/*
 * Works out a mini-game's pay from the school's income.
 */
#include "game/modes/MiniGameResult.h"

#include "game/save/IncomeEstimate.h"

#include <algorithm>
#include <cmath>

namespace Korvath::MiniGameRewards {

// At 10 coins a second a win pays 600 * 3 = 1800; a loss with share 0.5 pays 300 * 0.5 = 150.
// Share scales only a loss's coins, floor included, and never below 0.2.
MiniGameReward For(bool won, const SchoolInfo& school, double share) {
    const double perMinute = IncomeEstimate::CoinsPerSecond(school) * 60;
    const double minutes = won ? WinMinutes : LossMinutes;
    const double floor = won ? WinFloor : LossFloor;
    const double part = std::clamp(share, 0.0, 1.0);
    const double coins = std::max(floor, std::isfinite(perMinute) ? perMinute * minutes : 0.0);
    return {.coins = std::round(coins * (won ? 1 : std::max(part, 0.2))), .jade = won ? WinJade : LossJade};
}

AdType DoublingAd(GameModeKind kind) { return kind == GameModeKind::Battle ? AdType::DoubleBattleReward : AdType::ChallengeWinAd; }

}  // namespace Korvath::MiniGameRewards
