// The boosts a school is running and how long each has left, in seconds of the
// school's own time: they run down while the school runs, live or caught up
// after the game was closed, so a boost bought before closing is played by the
// catch-up exactly as if the player had watched. Saved as one JSON text under
// "Boosts" ({"DoubleIncome":1799.5,...}), written with the away mark, so a
// catch-up replayed from an older mark finds the boost time that mark had.
//
// Timed boosts: DoubleIncome (every coin the school earns counts twice),
// MoreRecruit (trainees walk in twice as often), FastRegister (desks register
// twice as fast). Windfall (coins worth WindfallMinutes of income at once) and
// ClaimOfflineReward (the away earnings once more) are taken at once; a windfall
// is offered again only after as many minutes of the school's time as it paid
// for (saved as "Windfall": the seconds still to wait), or video after video
// would pay hours of income in minutes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvath {

enum class BoostKind { DoubleIncome, MoreRecruit, FastRegister };

struct BoostRule {
    BoostKind kind;
    std::string_view name;
    double seconds;
    double jadePrice;
    double factor;
};

inline constexpr std::array<BoostRule, 3> TimedBoosts{{
    {BoostKind::DoubleIncome, "DoubleIncome", 30 * 60, 20, 2},
    {BoostKind::MoreRecruit, "MoreRecruit", 20 * 60, 10, 2},
    {BoostKind::FastRegister, "FastRegister", 20 * 60, 10, 2},
}};
inline constexpr double WindfallMinutes = 30;
inline constexpr double WindfallJade = 15;
inline constexpr double OfflineRewardJade = 10;
// A boost bought again adds its time, up to this much in all.
inline constexpr double MostBoostSeconds = 4 * 3600;

[[nodiscard]] const BoostRule& RuleOf(BoostKind kind);

class BoostState {
public:
    static constexpr std::string_view Key = "Boosts";
    static constexpr std::string_view WindfallKey = "Windfall";

    [[nodiscard]] double SecondsLeft(BoostKind kind) const { return m_Left[Slot(kind)]; }
    [[nodiscard]] bool Active(BoostKind kind) const { return SecondsLeft(kind) > 0; }
    // The boost's factor while it runs, else 1.
    [[nodiscard]] double Factor(BoostKind kind) const { return Active(kind) ? RuleOf(kind).factor : 1; }
    // Any timed boost runs.
    [[nodiscard]] bool AnyActive() const;
    // Seconds until a windfall is offered again (0: now).
    [[nodiscard]] double WindfallWait() const { return m_WindfallWait; }
    // A windfall was taken: the next waits WindfallMinutes.
    void StartWindfallWait() { m_WindfallWait = WindfallMinutes * 60; }
    // Adds the boost's time (up to MostBoostSeconds in all).
    void Grant(BoostKind kind);
    // The school ran seconds: returns the boosts that ran out (the windfall's wait runs down too).
    std::vector<BoostKind> Tick(double seconds);

    [[nodiscard]] std::string ToText() const;
    // Nothing for a text that is not a boost record (a name this game does not
    // know, a time that is negative or not a number).
    [[nodiscard]] static std::optional<BoostState> FromText(std::string_view text);

    bool operator==(const BoostState&) const = default;

private:
    [[nodiscard]] static std::size_t Slot(BoostKind kind) { return static_cast<std::size_t>(kind); }
    std::array<double, 3> m_Left{};
    double m_WindfallWait = 0;
};

}  // namespace Korvath
