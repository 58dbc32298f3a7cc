#include "engine/anim/RepeatedSum.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace Korvath::Engine;

namespace {

struct Case {
    float start;
    float step;
    std::uint64_t times;
};

// Starts and steps where the shortcut could go wrong: from 0, across many
// binades, steps that tie with half an ulp somewhere (powers of two and sums of
// few bits), steps far below or above the start's ulp, and a step too small to
// move the start at all.
const std::vector<Case> Cases = {
    {0.0f, 1.0f / 30, 300000},       {0.0f, 1.0f / 60, 200000},        {0.0f, 1.0f / 30 * 0.75f, 100000},
    {0.0f, 0.0625f, 100000},         {1.5f, 0.5f, 70000},              {3.0f, 0.5f + 0x1p-20f, 50000},
    {1000.0f, 1.0f / 30, 200000},    {0.01f, 0x1p-24f, 5000},          {65536.0f, 0x1p-8f, 5000},
    {16777216.0f, 1.0f, 10},         {16777216.0f, 1.5f, 1000},        {0x1p-130f, 0x1p-140f, 100},
    {7.0f, 0.0f, 1000},              {0.25f, 0.1f, 1},                 {0.25f, 0.1f, 9},
    {123.456f, 0.123456f, 123456},   {2.0f, 3.0f, 40000},              {0.999f, 1.0f / 3, 30000},
};

TEST(RepeatedSum, IsTheSumOfEveryAdditionBitForBit) {
    for (const Case& c : Cases) {
        float x = c.start;
        const std::vector<std::uint64_t> marks = {1, 2, 7, 9, 31, 1000, c.times / 3, c.times};
        std::uint64_t done = 0;
        for (const std::uint64_t mark : marks) {
            if (mark > c.times || mark < done) continue;
            for (; done < mark; ++done) x = x + c.step;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(AddRepeatedly(c.start, c.step, mark)), std::bit_cast<std::uint32_t>(x))
                << c.start << " + " << c.step << " x " << mark;
        }
    }
}

TEST(RepeatedSum, StepsToReachAreTheFirstAdditionAtOrPastTheTarget) {
    for (const Case& c : Cases) {
        // Targets met on an exact sum, just after one, far away and never.
        std::vector<float> sums{c.start};
        for (std::uint64_t i = 0; i < std::min<std::uint64_t>(c.times, 50000); ++i) sums.push_back(sums.back() + c.step);
        const std::vector<float> targets = {c.start, sums[sums.size() / 2], std::nextafter(sums[sums.size() / 2], 1e30f),
                                            sums.back(), std::nextafter(sums.back(), 0.0f)};
        for (const float target : targets) {
            std::uint64_t expected = NeverSteps;
            for (std::size_t i = 1; i < sums.size(); ++i)
                if (sums[i] >= target) {
                    expected = i;
                    break;
                }
            if (expected == NeverSteps && sums.back() != sums[sums.size() - 2]) continue;  // beyond the sums written out
            EXPECT_EQ(StepsToReach(c.start, c.step, target), expected) << c.start << " + " << c.step << " to " << target;
        }
    }
    EXPECT_EQ(StepsToReach(1.0f, 0.25f, std::numeric_limits<float>::infinity()), NeverSteps);
    EXPECT_EQ(StepsToReach(16777216.0f, 1.0f, 16777218.0f), NeverSteps) << "16777216 + 1 rounds back to 16777216";
    EXPECT_EQ(StepsToReach(0.0f, 1.0f / 30, 28800.0f), 866710u) << "eight hours of 1/30 s frames, as floats add them";
}

TEST(RepeatedSum, FirstFloatWhereFindsTheThresholdOfAMonotonePredicate) {
    const float length = 0.7f;
    const auto reached = [&](float t) { return t / length >= 3.0f; };
    // From no guess, the right one, one a few floats off either way, and far off.
    for (const float near : {0.0f, 2.1f, std::nextafter(2.1f, 0.0f), std::nextafter(std::nextafter(2.1f, 9.0f), 9.0f), 1e6f, 1e-9f}) {
        const float at = FirstFloatWhere(reached, near);
        EXPECT_TRUE(reached(at)) << near;
        EXPECT_FALSE(reached(std::nextafter(at, 0.0f))) << near;
    }
    EXPECT_EQ(FirstFloatWhere([](float) { return true; }), 0.0f);
    EXPECT_EQ(FirstFloatWhere([](float) { return false; }), std::numeric_limits<float>::infinity());
}

}  // namespace
