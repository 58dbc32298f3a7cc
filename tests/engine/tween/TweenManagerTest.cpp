/*
 * Steps a frame loop by hand in fixed ticks and checks what tweens do to a node's position, to
 * plain variables and to component values. The fixture hooks its tween manager into the loop, so
 * running tweens advance only when the loop ticks, and assertions read the target after each
 * stretch of time. Expected values follow from start, end, delay and elapsed ticks. Tests with
 * routines add a scheduler to the same loop, which makes the order of routines and tweens within a
 * frame part of the result.
 */
#include "engine/core/FrameLoop.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>

using namespace Korvath::Engine;

namespace {

constexpr double TickSeconds = 0.1;

struct TweenFixture : ::testing::Test {
    FrameLoop loop;
    TweenManager tweens;
    Node node{"Coin"};
    TweenFixture() { tweens.AddToFrameLoop(loop); }
    void Run(double seconds) {
        // The half added before the cast rounds to the nearest frame count. In doubles 0.3 / 0.1
        // comes out just below 3, and plain truncation would run two ticks instead of three.
        const int frames = static_cast<int>(seconds / TickSeconds + 0.5);
        for (int i = 0; i < frames; ++i) loop.Tick(TickSeconds);
    }
    [[nodiscard]] float X() const { return node.LocalPosition().x; }
};

}  // namespace

TEST(Ease, CurvesAtChosenPoints) {
    struct Case { Ease ease; float t; float expected; };
    // These points can be checked by hand: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
    // OutSine at a third is the sine of 30 degrees, 0.5. The two Back curves leave the 0 to 1
    // range, so a result must not be assumed to stay inside it.
    for (const Case c : {Case{Ease::Linear, 0.25f, 0.25f}, Case{Ease::InQuad, 0.5f, 0.25f},
                         Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InOutQuad, 0.25f, 0.125f},
                         Case{Ease::InOutCubic, 0.75f, 0.9375f}, Case{Ease::OutBack, 0.5f, 1.0876975f},
                         Case{Ease::InBack, 0.5f, -0.0876975f}, Case{Ease::OutBounce, 0.5f, 0.765625f},
                         Case{Ease::OutSine, 1.0f / 3, 0.5f}, Case{Ease::InOutSine, 0.5f, 0.5f}}) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    }
    // The bound is the InOutSine enumerator, so an ease numbered after it would not be covered
    // here.
    for (int e = 0; e <= static_cast<int>(Ease::InOutSine); ++e) {
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 0), 0) << e;
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 1), 1) << e;
    }
    EXPECT_EQ(ParseEase("OutElastic"), Ease::OutElastic);
    EXPECT_FALSE(ParseEase("outelastic"));
}

TEST_F(TweenFixture, ValueFollowsTheCurveAfterTheDelayAndCallbacksComeInOrder) {
    std::string calls;
    node.SetLocalPosition({2, 5, 0});
    tweens.DOLocalMove(node, {6, 5, 0}, 1, Ease::Linear)
        .SetDelay(0.2f)
        .OnUpdate([&] { calls += "u"; })
        .OnComplete([&] { calls += "C"; });
    Run(0.2);
    EXPECT_FLOAT_EQ(X(), 2);  // still in its delay
    Run(0.3);
    // 0.5 s in total minus the 0.2 s delay leaves 0.3 of the way: 2 + 4 * 0.3 = 3.2.
    EXPECT_NEAR(X(), 3.2f, 1e-4f);
    EXPECT_FLOAT_EQ(node.LocalPosition().y, 5);
    Run(0.7);
    EXPECT_FLOAT_EQ(X(), 6);
    // Twelve ticks ran. The second one ends the delay and already updates at the start value, so
    // ticks 2 to 12 give eleven updates.
    EXPECT_EQ(calls, "uuuuuuuuuuuC");  // from the end of the delay on every step, completion last
    EXPECT_EQ(tweens.ActiveCount(), 0u);  // code tweens go once complete
}

TEST_F(TweenFixture, LoopTypesRepeatAsAuthored) {
    struct Case { LoopType type; int loops; double at; float expected; };
    for (const Case c : {Case{LoopType::Restart, 2, 1.5, 0.5f}, Case{LoopType::Restart, 2, 2.0, 1},
                         Case{LoopType::Yoyo, 2, 1.5, 0.5f}, Case{LoopType::Yoyo, 2, 1.2, 0.8f},
                         Case{LoopType::Yoyo, 2, 2.0, 0}, Case{LoopType::Yoyo, 3, 3.0, 1},
                         Case{LoopType::Incremental, 3, 2.5, 2.5f}, Case{LoopType::Incremental, 3, 3.0, 3},
                         Case{LoopType::Yoyo, -1, 10.2, 0.2f}}) {
        FrameLoop local;
        TweenManager m;
        m.AddToFrameLoop(local);
        float value = 0;
        int completions = 0;
        m.DOValue([&] { return value; }, [&](float v) { value = v; }, 1, 1, Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completions; });
        for (int i = 0; i < static_cast<int>(c.at / TickSeconds + 0.5); ++i) local.Tick(TickSeconds);
        // The second Yoyo loop runs backwards: 1.2 s is 0.2 into it, hence 0.8. Incremental
        // carries on from the last end, so 2.5 s gives 2.5.
        EXPECT_NEAR(value, c.expected, 1e-4f) << static_cast<int>(c.type) << " loops " << c.loops << " at " << c.at;
        // One loop lasts 1 s, so the loop count is also the end time in seconds; -1 loops for ever
        // and never completes.
        const bool ended = c.loops > 0 && c.at >= c.loops;
        EXPECT_EQ(completions, ended ? 1 : 0);
    }
}

TEST_F(TweenFixture, RestartIncludesTheDelayAndRewindStopsAtTheStart) {
    // With auto-kill left on, the tween would be gone after completing and the handle could not
    // restart it.
    TweenHandle t = tweens.DOLocalMove(node, {1, 0, 0}, 0.5f, Ease::Linear).SetDelay(0.2f).SetAutoKill(false);
    Run(1);
    ASSERT_TRUE(t.IsComplete());
    t.Restart();
    EXPECT_FLOAT_EQ(X(), 0);
    Run(0.2);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_TRUE(t.IsPlaying());
    Run(0.3);
    EXPECT_NEAR(X(), 0.6f, 1e-4f);
    t.Rewind();
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FALSE(t.IsPlaying());
    Run(1);
    EXPECT_FLOAT_EQ(X(), 0);
    t.Play();
    Run(0.7);
    EXPECT_FLOAT_EQ(X(), 1);
}

TEST_F(TweenFixture, CompleteJumpsToTheEndAndCallsBackOnlyWhenAsked) {
    for (const bool withCallbacks : {false, true}) {
        node.SetLocalPosition({});
        int completed = 0;
        TweenHandle t = tweens.DOLocalMove(node, {4, 0, 0}, 2).SetDelay(1).OnComplete([&] { ++completed; });
        t.Complete(withCallbacks);
        EXPECT_FLOAT_EQ(X(), 4);
        EXPECT_EQ(completed, withCallbacks ? 1 : 0);
        EXPECT_FALSE(t.IsActive());  // auto-kill applies to a completed code tween
        // Delay and duration add up to 3 s, so a tween still running would report its completion
        // within this stretch.
        Run(3);
        EXPECT_EQ(completed, withCallbacks ? 1 : 0);
    }
}

TEST_F(TweenFixture, KillStopsWithoutCallbacksAndEndsWaits) {
    RoutineScheduler routines(loop.Clock());
    routines.AddToFrameLoop(loop);
    RoutineOwner owner("Effect");
    bool resumed = false, completed = false;
    TweenHandle t = tweens.DOLocalMove(node, {1, 0, 0}, 1, Ease::Linear).OnComplete([&] { completed = true; });
    (void)routines.StartRoutine(owner, [](TweenHandle h, bool& r) -> Routine {
        // Handle and flag come in as parameters, which the coroutine frame keeps. Captures would
        // sit in the temporary lambda object, which is gone once the statement that starts the
        // routine ends.
        co_await h.WaitForCompletion();
        r = true;
    }(t, resumed));
    Run(0.5);
    const float x = X();
    t.Kill();
    Run(1);
    EXPECT_FLOAT_EQ(X(), x);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(t.IsActive());
    t.Restart();  // a dead handle does nothing
    EXPECT_FLOAT_EQ(X(), x);
}

TEST_F(TweenFixture, ARoutineWaitsForTheTweenItStarted) {
    RoutineScheduler routines(loop.Clock());
    routines.AddToFrameLoop(loop);
    RoutineOwner owner("Coin Text");
    std::string trace;
    (void)routines.StartRoutine(owner, [](TweenManager& m, Node& n, std::string& tr) -> Routine {
        co_await m.DOLocalMoveY(n, 0.6f, 0.4f).WaitForCompletion();
        tr += "risen at " + std::to_string(n.LocalPosition().y).substr(0, 3);
    }(tweens, node, trace));
    Run(0.3);
    EXPECT_EQ(trace, "");
    Run(0.2);  // routines run before tweens: the wait sees the completion on the next frame
    EXPECT_EQ(trace, "risen at 0.6");
}

TEST_F(TweenFixture, ATweenOfADestroyedNodeDiesQuietly) {
    auto doomed = std::make_unique<Node>("Trainee [4]");
    bool completed = false;
    TweenHandle t = tweens.DOScale(*doomed, {2, 2, 2}, 1).OnComplete([&] { completed = true; });
    Run(0.3);
    // The run after this goes past the tween's 1 s end, so a tween that outlived its node would
    // complete and set the flag.
    doomed.reset();
    Run(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenFixture, IgnoringTimeScaleRunsOnRealTime) {
    loop.Clock().SetTimeScale(0);
    float paused = 0, real = 0;
    tweens.DOValue([&] { return paused; }, [&](float v) { paused = v; }, 1, 1, Ease::Linear);
    tweens.DOValue([&] { return real; }, [&](float v) { real = v; }, 1, 1, Ease::Linear).SetIgnoreTimeScale();
    Run(0.5);
    EXPECT_FLOAT_EQ(paused, 0);
    EXPECT_NEAR(real, 0.5f, 1e-4f);
}

TEST_F(TweenFixture, RegisteredAdaptersDriveOtherModulesValues) {
    // Another module's value, known to the tween system only through its kind name.
    struct FillImage : Component {
        float fill = 0;
    };
    auto& fill = node.AddComponent<FillImage>();
    // The getter and setter hold a bare component pointer, usable only while the component lives;
    // the node handle goes along as the target. A node without the component gives nullopt, which
    // Bind passes on as an empty result.
    tweens.Targets().Register("ImageFill", [](Node& n) -> std::optional<TweenBinding> {
        auto* f = n.GetComponent<FillImage>();
        if (f == nullptr) return std::nullopt;
        return TweenBinding{.get = [f]() -> TweenValue { return f->fill; },
                            .set = [f](const TweenValue& v) { f->fill = std::get<float>(v); },
                            .target = n.Handle()};
    });
    auto binding = tweens.Targets().Bind("ImageFill", node);
    ASSERT_TRUE(binding);
    tweens.Create(std::move(*binding), 1.0f, {.duration = 1, .ease = Ease::Linear});
    auto& sprite = node.AddComponent<SpriteRenderer>();
    tweens.Create(*tweens.Targets().Bind("SpriteAlpha", node), 0.0f, {.duration = 1, .ease = Ease::Linear});
    Run(0.5);
    EXPECT_NEAR(fill.fill, 0.5f, 1e-4f);
    EXPECT_NEAR(sprite.GetColor().a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(sprite.GetColor().r, 1);
    Node bare("Bare");
    EXPECT_FALSE(tweens.Targets().Bind("ImageFill", bare));
    EXPECT_FALSE(tweens.Targets().Bind("SpriteColor", bare));
}
