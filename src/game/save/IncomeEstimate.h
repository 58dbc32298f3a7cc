// A steady-state estimate of what a school earns per second, from the same
// tables the school runs on: trainees arrive at the recruiting rate, the share
// that wants an arena is the fulfil chance, the desks cap the flow (each
// registration takes the desk's time and the next trainee's step up to it), and
// the registered trainees fill the arenas best pay first, each up to what its
// places can teach — the rule the school sends them by (BusinessMode). The
// scripted players judge purchases with it; the report itself measures what
// the real school earned.
#pragma once

#include "game/data/ArenaType.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Korvath {

class ArenaInfo;
class BoostState;
class SchoolInfo;

namespace IncomeEstimate {

// Seconds a trainee spends getting onto a facility and off it again around its lesson.
inline constexpr double WalkAndJumpSeconds = 4;
// Seconds between one trainee leaving a desk and the next one standing at it
// (measured: a busy desk registers one trainee every Para + 0.63–0.69 s).
inline constexpr double DeskStepSeconds = 0.65;

// What one lesson of an arena pays and how many trainees a second it can teach.
struct ArenaFlow {
    ArenaType type = ArenaType::None;
    double pay = 0;
    double capacity = 0;
};
// Nothing for an arena whose rows the tables lack.
[[nodiscard]] std::optional<ArenaFlow> FlowOf(const ArenaInfo& arena);
// The arenas in the order a registered trainee is offered them: best pay first,
// list order between equals.
[[nodiscard]] std::vector<ArenaFlow> ByPay(std::span<const ArenaInfo* const> arenas);
// Everything ByPay reads, as a value: the revisions of the tables and, per arena in
// order, its kind and the levels of the attributes a flow depends on. The same
// key gives the same flows, so they can be kept while it stands.
struct ByPayKey {
    std::array<std::uint64_t, 4> tables{};
    std::vector<int> arenas;
    bool operator==(const ByPayKey&) const = default;
};
[[nodiscard]] ByPayKey KeyOf(std::span<const ArenaInfo* const> arenas);

[[nodiscard]] double CoinsPerSecond(const SchoolInfo& school);
// The same while boosts run: more arrivals, quicker desks, every coin doubled.
[[nodiscard]] double CoinsPerSecond(const SchoolInfo& school, const BoostState& boosts);

}  // namespace IncomeEstimate

}  // namespace Korvath
