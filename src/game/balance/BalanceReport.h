// The balance report: each scripted player plays a fresh school headless for
// the first hours of game time, on the real tables and the real simulation,
// and the report writes what happened — coins, earnings per minute and
// purchases over time, with the time of every arena and milestone — as a CSV,
// a purchase log and an SVG plot, and prints the pacing figures that the tables
// are tuned against: the third arena, the longest wait between purchases in the
// first ten minutes, purchases in every hour, the longest stretch without a
// milestone, boost worth taking or town in reach after the first hour (and
// which of them came in every half hour), income growth from hour 2 to the end,
// and what eight hours away from the school of every hour would buy.
#pragma once

#include "engine/app/ApplicationOptions.h"
#include "game/balance/ScriptedPlayer.h"
#include "game/save/SchoolInfo.h"

#include <initializer_list>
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
    // Boost: a boost worth taking, taken (detail: its name and "jade" or "video").
    // Town: the next town came in reach and was opened.
    enum class Kind { Purchase, Arena, Milestone, Boost, Town };
    double seconds = 0;
    Kind kind = Kind::Purchase;
    std::string detail;
    double price = 0;
};

// The school at a full hour of play, and what eight hours away from it would
// pay for, judged by the players' estimate: the away earnings are the
// estimate's boost-free income (its town's reputation included) × AwayMinutes,
// without the video that doubles them.
struct HourMark {
    int hour = 0;
    double earnedPerMinute = 0;  // measured over the ten minutes before the mark
    double awayCoins = 0;
    // The best single purchase the away earnings pay for: its rise of income in % and what it is.
    double bestSingle = 0;
    std::string bestSingleWhat;
    // Minutes of that income the purchases (best value first) cost that raise it by
    // 5 %; negative when no purchases do. What the first of them is.
    double fivePercentMinutes = -1;
    std::string fivePercentFirst;
    // The rise of income if all of it were spent, best value first, in %.
    double awaySpent = 0;
};

struct PlayerRun {
    PlayerStyle style = PlayerStyle::Cheapest;
    std::vector<BalanceSample> samples;
    std::vector<BalanceEvent> events;
    std::vector<HourMark> hours;
    // The school every snapshotEvery seconds of Play (in its own process only).
    std::vector<SchoolInfo> schools;

    // Game seconds at which the n-th arena (1-based) was bought; negative when never.
    [[nodiscard]] double ArenaAt(int n) const;
    // The longest wait between two purchases (or from the start to the first) up to until.
    [[nodiscard]] double LongestGap(double until) const;
    // Purchases made in [from, to).
    [[nodiscard]] int PurchasesBetween(double from, double to) const;
    // The longest stretch in [from, to] without an event of the kinds (its ends count as edges).
    [[nodiscard]] double LongestWithout(std::initializer_list<BalanceEvent::Kind> kinds, double from, double to) const;
    // Whether an event of kind came in [from, to).
    [[nodiscard]] bool Any(BalanceEvent::Kind kind, double from, double to) const;
    // The mean coins earned per minute over the samples in (at - 600, at].
    [[nodiscard]] double EarnedPerMinuteAt(double at) const;
};

namespace BalanceReport {

inline constexpr double SampleSeconds = 10;
inline constexpr double DecideSeconds = 1;
inline constexpr double DefaultSeconds = 8 * 3600;
inline constexpr double AwayMinutes = 8 * 60;
// How often the report keeps each player's school for dir/schools.tsv.
inline constexpr double SchoolSnapshotSeconds = 30 * 60;
// The goals the summary checks its figures against.
inline constexpr double ThirdArenaBySeconds = 8 * 60;
inline constexpr double LongestEarlyWaitSeconds = 30;
inline constexpr int FewestPurchasesAnHour = 10;
inline constexpr double LongestQuietSeconds = 30 * 60;
inline constexpr double GrowthFromHour2 = 3;
inline constexpr double AwayPurchasePercent = 5;

// Plays one scripted player on a fresh school in a data folder of its own
// (made and removed here) for seconds of game time. base gives the asset
// folders and the seed.
// snapshotEvery > 0 keeps the school that often in the run's schools.
[[nodiscard]] PlayerRun Play(PlayerStyle style, double seconds, const Engine::ApplicationOptions& base, double snapshotEvery = 0);

// Plays every player (each in a process of its own, side by side, so that no
// run sees another's state) and writes dir/balance.csv, dir/purchases.csv and
// dir/balance.svg, and the players' schools every SchoolSnapshotSeconds as
// dir/schools.tsv (seed, player, minute, the school's saved JSON), which the
// shop's tests read back. Returns the exit code; the summary goes to standard output.
[[nodiscard]] int Run(const std::string& dir, double seconds, const Engine::ApplicationOptions& base);

// The plot of the runs as an SVG document.
[[nodiscard]] std::string Plot(const std::vector<PlayerRun>& runs, double seconds);

}  // namespace BalanceReport

}  // namespace Korvath
