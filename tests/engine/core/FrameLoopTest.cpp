/*
 * Exercises the frame loop and the seeded random source. The loop tests register lambdas under a
 * phase, hold the returned Subscription in a local so that the update stays registered, then call
 * Tick and compare what the lambdas wrote into captured locals. The random test relies on the
 * generator being static state, so it seeds before each run of draws it wants to compare.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <string>

using namespace Korvath::Engine;

TEST(FrameLoop, RunsPhasesInTheirFixedOrder) {
    FrameLoop loop;
    std::string order;
    // Added in the order draw, input, routines but expected as "IRD", so the phase decides the
    // order and not the order of Add.
    const Subscription draw = loop.Add(FramePhase::Draw, [&](float, float) { order += "D"; });
    const Subscription input = loop.Add(FramePhase::Input, [&](float, float) { order += "I"; });
    const Subscription routines = loop.Add(FramePhase::Routines, [&](float, float) { order += "R"; });
    loop.Tick(1.0 / 30);
    EXPECT_EQ(order, "IRD");
}

TEST(FrameLoop, ChangesDuringAFrameApplyFromTheNextFrame) {
    FrameLoop loop;
    int added = 0, removedCalls = 0;
    Subscription toRemove, later;
    const Subscription changer = loop.Add(FramePhase::Input, [&](float, float) {
        // The count is already 1 while the first Tick runs its updates, so both changes happen
        // once, in the middle of frame 1. The added update misses that frame and runs in frame 2
        // only, hence one call after two ticks.
        if (loop.Clock().FrameCount() == 1) {
            later = loop.Add(FramePhase::Input, [&](float, float) { ++added; });
            toRemove.Reset();
        }
    });
    toRemove = loop.Add(FramePhase::Draw, [&](float, float) { ++removedCalls; });
    loop.Tick(0.1);
    loop.Tick(0.1);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(removedCalls, 0) << "a removal during the frame already skips the update";
}

TEST(FrameLoop, TimeScaleScalesGameTimeOnly) {
    FrameLoop loop;
    loop.Clock().SetTimeScale(2);
    float elapsed = 0, real = 0;
    const Subscription update = loop.Add(FramePhase::Controller, [&](float e, float r) { elapsed = e; real = r; });
    loop.Tick(0.5);
    EXPECT_FLOAT_EQ(elapsed, 1.0f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    EXPECT_DOUBLE_EQ(loop.Clock().Time(), 1.0);
}

TEST(FrameLoop, FastForwardRunsUnseenFramesAfterTheFrameThatAskedForThem) {
    FrameLoop loop;
    std::string seen;
    bool asked = false, done = false;
    const Subscription asker = loop.Add(FramePhase::Controller, [&](float, float) {
        if (!asked) {
            asked = true;
            loop.FastForward(3, 0.5, [&] { done = true; });
            EXPECT_TRUE(loop.Seen()) << "the asking frame itself is still seen";
        }
    });
    const Subscription draw = loop.Add(FramePhase::Draw, [&](float, float) { seen += loop.Seen() ? 'S' : 'u'; });
    loop.Tick(0.1);
    EXPECT_EQ(seen, "Suuu");
    EXPECT_TRUE(done);
    EXPECT_TRUE(loop.Seen()) << "frames are seen again once it has ended";
    // One ticked frame plus three fast-forwarded ones.
    EXPECT_EQ(loop.Clock().FrameCount(), 4u);
    EXPECT_NEAR(loop.Clock().Time(), 0.1 + 3 * 0.5, 1e-9);

    loop.FastForward(2, 0.5);  // between frames: at once
    EXPECT_EQ(seen, "Suuuuu");
}

TEST(Random, SameSeedSameDrawsAndRangesHold) {
    Random::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 100; ++i) a.push_back(Random::Range(0, 10));
    Random::Seed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 10), a[i]);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(3, 5);
        // The integer upper bound is exclusive, and the empty range 5 to 5 below answers its lower
        // bound.
        EXPECT_TRUE(v == 3 || v == 4);
        const float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        EXPECT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
}
