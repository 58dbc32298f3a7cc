// A steady-state estimate of what a school earns per second, from the same
// tables the school runs on: trainees arrive at the recruiting rate, the share
// that wants an arena is the fulfil chance, the desks and each arena's places
// cap the flow, and the arenas share the registered trainees by their capacity
// levels. The scripted players judge purchases with it; the report itself
// measures what the real school earned.
#pragma once

namespace Korvath {

class SchoolInfo;

namespace IncomeEstimate {

// Seconds a trainee spends getting onto a facility and off it again around its lesson.
inline constexpr double WalkAndJumpSeconds = 4;

[[nodiscard]] double CoinsPerSecond(const SchoolInfo& school);

}  // namespace IncomeEstimate

}  // namespace Korvath
