#include "engine/anim/RepeatedSum.h"

#include <algorithm>
#include <cmath>

namespace Korvath::Engine {

namespace {

// A stretch of additions that each add exactly `increment` (a multiple of x's
// ulp), `steps` of them; steps == 0 when the next one must be taken as a plain
// float addition, increment == 0 with steps == NeverSteps when x no longer moves.
struct Run {
    double increment = 0;
    std::uint64_t steps = 0;
};

// 2^power as a double, for the powers a float's binade has.
double PowerOfTwo(int power) { return std::bit_cast<double>(static_cast<std::uint64_t>(power + 1023) << 52); }

Run RunFrom(float x, float step) {
    if (!(step > 0) || !std::isfinite(step) || !std::isnormal(x) || x < 0) return {};
    const int binade = static_cast<int>(std::bit_cast<std::uint32_t>(x) >> 23) - 127;  // x in [2^binade, 2^(binade+1))
    const double top = PowerOfTwo(binade + 1);
    const double ulp = PowerOfTwo(binade - 23);
    // All of this is exact in double: the step and x span far fewer than 53 bits
    // once the step is at least half an ulp (below that it cannot move x at all).
    const double units = static_cast<double>(step) / ulp;
    const double whole = std::floor(units);
    const double part = units - whole;
    if (part == 0.5) return {};  // a tie: rounds to even, so it depends on x
    const double increment = (whole + (part > 0.5 ? 1 : 0)) * ulp;
    if (increment == 0) return {0, NeverSteps};
    // An addition stays on this binade's grid while its exact sum is below top.
    const double room = top - static_cast<double>(step) - static_cast<double>(x);
    if (!(room > 0)) return {};
    auto steps = static_cast<std::uint64_t>(std::ceil(room / increment));
    // The division may round: settle on the largest count whose last addition
    // still starts below top - step.
    while (steps > 0 && static_cast<double>(steps - 1) * increment >= room) --steps;
    while (static_cast<double>(steps) * increment < room) ++steps;
    return {increment, steps};
}

}  // namespace

float AddRepeatedly(float x, float step, std::uint64_t times) {
    // A few are quicker added than worked out.
    if (times <= 8) {
        for (; times > 0; --times) x = x + step;
        return x;
    }
    while (times > 0) {
        const Run run = RunFrom(x, step);
        if (run.steps == 0) {
            const float before = x;
            x = x + step;
            if (x == before) return x;  // the same addition will not move it later either
            --times;
            continue;
        }
        if (run.increment == 0) return x;
        const std::uint64_t taken = std::min(times, run.steps);
        x = static_cast<float>(static_cast<double>(x) + static_cast<double>(taken) * run.increment);
        times -= taken;
    }
    return x;
}

std::uint64_t StepsToReach(float x, float step, float target) {
    if (!(target < std::numeric_limits<float>::infinity())) return NeverSteps;
    if (x >= target) return 1;  // the sum never goes down
    std::uint64_t done = 0;
    while (true) {
        const Run run = RunFrom(x, step);
        if (run.steps == 0) {
            const float before = x;
            x = x + step;
            if (!(x > before)) return NeverSteps;
            ++done;
            if (x >= target) return done;
            continue;
        }
        if (run.increment == 0) return NeverSteps;
        const double gap = static_cast<double>(target) - static_cast<double>(x);
        const double needed = std::ceil(gap / run.increment);
        if (needed <= static_cast<double>(run.steps)) {
            auto n = static_cast<std::uint64_t>(needed);
            while (n > 1 && static_cast<double>(n - 1) * run.increment >= gap) --n;
            while (static_cast<double>(n) * run.increment < gap) ++n;
            return done + n;
        }
        x = static_cast<float>(static_cast<double>(x) + static_cast<double>(run.steps) * run.increment);
        done += run.steps;
    }
}

}  // namespace Korvath::Engine
