// The balance report: each scripted player plays a fresh school headless for
// the first hours of game time, on the real tables and the real simulation,
// and the report writes what happened — coins, earnings per minute and
// purchases over time, with the time of every arena and milestone — as a CSV,
// a purchase log and an SVG plot, and prints the pacing figures that the tables
// are tuned against (third arena, longest wait between purchases).
#pragma once

#include "engine/app/ApplicationOptions.h"
#include "game/balance/ScriptedPlayer.h"

#include <string>
#include <vector>

namespace Korvath {

struct BalanceSample {
    double seconds = 0;
    double coins = 0;
    double earnedPerMinute = 0;  // over the minute before the sample
    int purchases = 0;
};

struct BalanceEvent {
    enum class Kind { Purchase, Arena, Milestone };
    double seconds = 0;
    Kind kind = Kind::Purchase;
    std::string detail;
    double price = 0;
};

struct PlayerRun {
    PlayerStyle style = PlayerStyle::Cheapest;
    std::vector<BalanceSample> samples;
    std::vector<BalanceEvent> events;

    // Game seconds at which the n-th arena (1-based) was bought; negative when never.
    [[nodiscard]] double ArenaAt(int n) const;
    // The longest wait between two purchases (or from the start to the first) up to until.
    [[nodiscard]] double LongestGap(double until) const;
};

namespace BalanceReport {

inline constexpr double SampleSeconds = 10;
inline constexpr double DecideSeconds = 1;

// Plays one scripted player on a fresh school in a data folder of its own
// (made and removed here) for seconds of game time. base gives the asset
// folders and the seed.
[[nodiscard]] PlayerRun Play(PlayerStyle style, double seconds, const Engine::ApplicationOptions& base);

// Plays every player (each in a process of its own, side by side, so that no
// run sees another's state) and writes dir/balance.csv, dir/purchases.csv and
// dir/balance.svg. Returns the exit code; the summary goes to standard output.
[[nodiscard]] int Run(const std::string& dir, double seconds, const Engine::ApplicationOptions& base);

// The plot of the runs as an SVG document.
[[nodiscard]] std::string Plot(const std::vector<PlayerRun>& runs, double seconds);

}  // namespace BalanceReport

}  // namespace Korvath
