// How a mini-game ended and what it pays. A win pays coins worth a few minutes
// of what the school earns now (the same steady-state estimate the balance
// report judges purchases with) and jade; a loss pays a little of both. A
// school that earns nothing yet still gets a floor, so the first runs matter.
// The reward is credited once, when the result is decided; a watched reward
// video pays it a second time.
#pragma once

#include "game/platform/AdType.h"
#include "game/session/GameModeKind.h"

#include <string>

namespace Korvath {

class SchoolInfo;

struct MiniGameReward {
    double coins = 0;
    double jade = 0;
};

struct MiniGameResult {
    GameModeKind kind = GameModeKind::None;
    bool won = false;
    MiniGameReward reward;
    // The terms of the panel's title and of its line under it.
    std::string titleTerm;
    std::string lineTerm;
    // A number the line shows as its {0} (kills, trainees left), when it has one.
    int lineValue = 0;
};

namespace MiniGameRewards {

inline constexpr double WinMinutes = 3;
inline constexpr double LossMinutes = 0.5;
inline constexpr double WinFloor = 300;
inline constexpr double LossFloor = 50;
inline constexpr double WinJade = 5;
inline constexpr double LossJade = 1;

// share: how much of the win the run earned, 0 to 1 (1 for a plain win).
[[nodiscard]] MiniGameReward For(bool won, const SchoolInfo& school, double share = 1);
// The reward video that doubles this mini-game's reward.
[[nodiscard]] AdType DoublingAd(GameModeKind kind);

}  // namespace MiniGameRewards

}  // namespace Korvath
