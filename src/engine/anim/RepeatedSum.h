// A float advanced by the same step frame after frame (x = x + step, n times) in
// a handful of operations instead of n, with the very result the n additions
// give, bit for bit: a sleeping animator's playhead is brought up to date this
// way, and its next event is found the same way, so neither drifts from an
// animator stepped every frame.
//
// Why it can be done: while x stays in one binade [2^k, 2^(k+1)) every float
// there is a multiple of the same ulp, so x + step rounds to x plus the step
// rounded to that ulp, the same amount each time, unless the step falls exactly
// halfway between two multiples (then the rounding goes to even and alternates;
// those steps, and the first one into the next binade, are taken one by one).
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

namespace Korvath::Engine {

inline constexpr std::uint64_t NeverSteps = std::numeric_limits<std::uint64_t>::max();

// x after `times` additions of step. Exact for x >= 0 and step >= 0, both finite;
// anything else is added one step at a time.
[[nodiscard]] float AddRepeatedly(float x, float step, std::uint64_t times);

// The first n >= 1 for which AddRepeatedly(x, step, n) >= target, or NeverSteps
// when the sum never gets there (step 0, a step too small to move x, or a target
// of infinity). x >= 0 and step >= 0.
[[nodiscard]] std::uint64_t StepsToReach(float x, float step, float target);

// The smallest non-negative float at which `holds` is true, for a predicate that
// never turns false again as its argument grows; infinity when it holds nowhere
// below it. `near` is where it is expected (the exact answer's rounding): the
// search starts there and only halves the range when it is far off.
template <typename Holds>
[[nodiscard]] float FirstFloatWhere(Holds&& holds, float near = 0) {
    // Non-negative floats are ordered as their bit patterns, so one float up or
    // down is one bit pattern up or down.
    constexpr int Probes = 8;
    if (near > 0 && near < std::numeric_limits<float>::infinity()) {
        std::uint32_t at = std::bit_cast<std::uint32_t>(near);
        if (holds(near)) {
            for (int i = 0; i < Probes && at > 0; ++i, --at)
                if (!holds(std::bit_cast<float>(at - 1))) return std::bit_cast<float>(at);
        } else {
            for (int i = 0; i < Probes; ++i)
                if (holds(std::bit_cast<float>(++at))) return std::bit_cast<float>(at);
        }
    }
    std::uint32_t low = 0;
    std::uint32_t high = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::infinity());
    if (holds(0.0f)) return 0.0f;
    // holds(low) is false; the answer is in (low, high].
    while (high - low > 1) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (holds(std::bit_cast<float>(middle)))
            high = middle;
        else
            low = middle;
    }
    return std::bit_cast<float>(high);
}

}  // namespace Korvath::Engine
