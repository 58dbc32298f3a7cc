/*
 * Checks tweens described in JSON, from parsing to playing on scene nodes, chaining, lookup by id,
 * failed binding and waiting from a routine. Add parses a definition and attaches it to a node as
 * a component working through the fixture's tween manager. Nothing moves until Run ticks the loop.
 * The form owns the nodes and thereby the components, so resetting it invalidates every reference
 * that Add returned.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Korvath::Engine;
using nlohmann::json;

namespace {

constexpr double Step = 0.1;

struct AnimationFixture : ::testing::Test {
    FrameLoop loop;
    TweenManager tweens;
    // Declared last and so destroyed first: the tween components go while the manager they were
    // given still exists.
    std::unique_ptr<Node> form = std::make_unique<Node>("ArenaUpgradeForm");
    AnimationFixture() { tweens.AddToFrameLoop(loop); }

    // The text must be a valid definition, since the parsed result is moved straight into the new
    // component.
    TweenAnimation& Add(Node& node, const char* text) {
        std::string error;
        auto def = TweenAnimationDef::FromJson(json::parse(text), error);
        EXPECT_TRUE(def) << error;
        return node.AddComponent<TweenAnimation>(tweens, std::move(*def));
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest count. 0.3 / 0.1 comes out just under 3 in binary, and
        // plain truncation would run 2 ticks.
        for (int i = 0; i < static_cast<int>(seconds / Step + 0.5); ++i) loop.Tick(Step);
    }
};

}  // namespace

TEST(TweenAnimationDef, RejectsBadFieldsNamingThem) {
    struct Case { const char* text; const char* mentions; };
    // Each text breaks one rule, such as a missing field, an unknown name, five numbers, a
    // five-digit colour or a chained entry without an id. The message must name the field or, for
    // the ease, the bad value.
    for (const Case c : {Case{R"({"id":"Show","kind":"Scale"})", "'to'"},
                         Case{R"({"kind":"Scale","to":1})", "'id'"},
                         Case{R"({"id":"Show","kind":"Scale","to":1,"ease":"Wobbly"})", "Wobbly"},
                         Case{R"({"id":"Show","kind":"Scale","to":1,"loopType":"PingPong"})", "'loopType'"},
                         Case{R"({"id":"Show","kind":"Scale","to":1,"duration":"long"})", "'duration'"},
                         Case{R"({"id":"Show","kind":"Scale","to":[1,2,3,4,5]})", "'to'"},
                         Case{R"({"id":"Show","kind":"SpriteColor","to":"#12345"})", "'to'"},
                         Case{R"({"id":"Show","kind":"Scale","to":1,"from":true})", "'from'"},
                         Case{R"({"id":"Show","kind":"Scale","to":1,"onComplete":[{"node":"x"}]})", "'onComplete'"}}) {
        std::string error;
        EXPECT_FALSE(TweenAnimationDef::FromJson(json::parse(c.text), error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    const auto def = TweenAnimationDef::FromJson(
        json::parse(R"({"id":"Fade","kind":"SpriteColor","from":"#ffffff00","to":[1,0,0,1],"duration":0.5,
                        "delay":0.1,"ease":"InOutSine","loops":-1,"loopType":"Yoyo","autoPlay":true,
                        "ignoreTimeScale":true,"relative":false})"),
        error);
    ASSERT_TRUE(def) << error;
    // SpriteColor makes both ends hold a Color, whether written as hex or as an array; the last
    // hex pair is alpha, so 00 gives 0.
    EXPECT_EQ(std::get<Color>(*def->from), (Color{1, 1, 1, 0}));
    EXPECT_EQ(std::get<Color>(def->to), (Color{1, 0, 0, 1}));
    EXPECT_EQ(def->settings.ease, Ease::InOutSine);
    EXPECT_EQ(def->settings.loops, -1);
    EXPECT_EQ(def->settings.loopType, LoopType::Yoyo);
    EXPECT_TRUE(def->autoPlay && def->settings.ignoreTimeScale);
}

TEST_F(AnimationFixture, ChainedTweensRunOneAfterTheOtherAndCloseAtTheEnd) {
    Node& bg = form->CreateChild("BG");
    Node& frame = form->CreateChild("Frame");
    frame.SetLocalScale({0, 0, 0});
    // The chained node's path is resolved from BG, so it goes up to the form and down to Frame.
    auto& bgIn = Add(bg, R"({"id":"BG_In","kind":"LocalMove","to":[0,1,0],"duration":0.5,"ease":"Linear",
                            "onComplete":[{"id":"Frame_In","node":"../Frame"}]})");
    auto& frameIn = Add(frame, R"({"id":"Frame_In","kind":"Scale","from":0,"to":1,"duration":0.3,"ease":"Linear"})");
    frameIn.Rewind();  // as the form does on open; the chained tween exists before it is restarted
    std::string calls;
    frameIn.SetOnUpdate([&] { calls += "u"; });
    frameIn.SetOnComplete([&] {
        calls += "C";
        // The tween is destroyed inside its own callback, so the code that calls it must not touch
        // the component afterwards. The references to frame, bgIn and frameIn dangle from here on.
        form.reset();  // closing the form destroys the tween that is calling back
    });
    ASSERT_EQ(TweenAnimation::Find(*form, "Frame_In"), &frameIn);
    bgIn.Restart();
    Run(0.5);
    EXPECT_TRUE(bgIn.IsComplete());
    // BG_In ended in the fifth tick and started Frame_In, which has not advanced yet, so the scale
    // is still 0.
    EXPECT_TRUE(frameIn.IsPlaying());
    EXPECT_FLOAT_EQ(frame.LocalScale().x, 0);
    Run(0.2);
    // Two ticks of 0.1 out of 0.3 seconds.
    EXPECT_NEAR(frame.LocalScale().x, 2.0f / 3, 1e-4f);
    Run(0.2);
    EXPECT_EQ(form, nullptr);
    // The third tick reports an update and then completion; the fourth finds no tween left to call
    // back.
    EXPECT_EQ(calls, "uuuC");
    Run(0.5);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(AnimationFixture, AuthoredTweensCanBeRewoundCompletedAndRestartedFromANewStart) {
    Node& icon = form->CreateChild("ImgIcon");
    auto& shrink = Add(icon, R"({"id":"Shink","kind":"Scale","from":[1,1,1],"to":[0,0,0],"duration":1,"ease":"Linear"})");
    int completed = 0;
    shrink.SetOnComplete([&] { ++completed; });
    // Jumps to the end value although the tween has never played; false suppresses the callback.
    shrink.Complete(false);
    EXPECT_EQ(icon.LocalScale(), (Vector3{0, 0, 0}));
    EXPECT_EQ(completed, 0);
    // Already at its end, yet asking for the callback still delivers it.
    shrink.Complete(true);
    EXPECT_EQ(completed, 1);
    shrink.Rewind();
    EXPECT_EQ(icon.LocalScale(), (Vector3{1, 1, 1}));
    // The upgrade screen shrinks the icon from wherever its scale tween left it.
    shrink.ChangeStartValue(Vector3{0.5f, 0.5f, 1});
    shrink.Restart();
    Run(0.5);
    // Halfway from (0.5, 0.5, 1) to zero, x is 0.25 and z is 0.5.
    EXPECT_NEAR(icon.LocalScale().x, 0.25f, 1e-4f);
    EXPECT_NEAR(icon.LocalScale().z, 0.5f, 1e-4f);
    // Changes the target in mid-run without a restart: the remaining half second ends at the new
    // value and completes once more.
    shrink.ChangeEndValue(2.0f);  // a number scales uniformly
    Run(0.5);
    EXPECT_EQ(icon.LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(completed, 2);
}

TEST_F(AnimationFixture, RelativeMoveAutoPlayAndFindAllById) {
    Node& a = form->CreateChild("A");
    Node& b = a.CreateChild("B");
    a.SetLocalPosition({1, 1, 0});
    Add(a, R"({"id":"Move","kind":"LocalMove","to":[0,2,0],"relative":true,"duration":1,"ease":"Linear","autoPlay":true})");
    Add(b, R"({"id":"Move","kind":"LocalRotate","to":90,"duration":1,"ease":"Linear"})");
    Add(b, R"({"id":"Other","kind":"LocalRotate","to":90,"duration":1})");
    EXPECT_EQ(TweenAnimation::FindAll(*form, "Move").size(), 2u);
    // The search covers the node and what lies below it, so the tween on the parent A is not found
    // from B.
    EXPECT_EQ(TweenAnimation::FindAll(b, "Move").size(), 1u);
    Run(1);
    // A relative target is added to the start: (1,1,0) + (0,2,0).
    EXPECT_EQ(a.LocalPosition(), (Vector3{1, 3, 0}));
    EXPECT_FLOAT_EQ(b.LocalEulerZ(), 0);  // not auto-played
}

TEST_F(AnimationFixture, AnUnbindableTweenLogsOnceAndDoesNothing) {
    std::vector<std::string> errors;
    const int listener = Log::AddListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Log::SetConsoleEnabled(false);
    auto& missing = Add(*form, R"({"id":"Fade","kind":"SpriteAlpha","target":"Nope","to":0})");
    auto& noSprite = Add(*form, R"({"id":"Fade","kind":"SpriteAlpha","to":0})");
    // Three numbers pass the parser but do not fit a rotation about one axis, so this error
    // appears when the tween is bound, not when it is read.
    auto& wrongType = Add(*form, R"({"id":"Spin","kind":"LocalRotate","to":[1,2,3]})");
    for (int i = 0; i < 2; ++i) {
        missing.Restart();
        noSprite.Restart();
        wrongType.Restart();
    }
    // Removed ahead of the ASSERT, which could leave the test early while the listener still
    // refers to the local vector.
    Log::RemoveListener(listener);
    Log::SetConsoleEnabled(true);
    // Six restarts but three messages: each tween reports its failure the first time only, in the
    // order of the first pass.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("'Nope'"), std::string::npos);
    EXPECT_NE(errors[1].find("SpriteAlpha"), std::string::npos);
    EXPECT_NE(errors[2].find("Spin"), std::string::npos);
    EXPECT_FALSE(missing.IsPlaying());
}

TEST_F(AnimationFixture, ARoutineWaitsForAnAuthoredTweenEvenBeforeItFirstPlays) {
    RoutineScheduler routines(loop.Clock());
    routines.AddToFrameLoop(loop);
    RoutineOwner owner("ArenaUpgradeForm");
    Node& icon = form->CreateChild("ImgIcon");
    auto& vanish = Add(icon, R"({"id":"Vanish","kind":"LocalMove","to":[0,1,0],"duration":0.2,"ease":"Linear"})");
    auto& scale = Add(icon, R"({"id":"Scale","kind":"Scale","to":2,"duration":0.2,"ease":"Linear"})");
    std::string trace;
    (void)routines.StartRoutine(owner, [](TweenAnimation& v, TweenAnimation& s, std::string& t) -> Routine {
        // Waits for a completion still to come; a tween that has not played yet does not count as
        // finished.
        co_await v.WaitForCompletion();
        t += "vanished;";
        co_await s.WaitForCompletion();
        t += "scale-ended;";
    }(vanish, scale, trace));
    Run(0.5);
    EXPECT_EQ(trace, "");  // nothing played yet: still waiting
    vanish.Restart();
    // The tween needs two ticks; the third leaves the routine time to notice.
    Run(0.3);
    EXPECT_EQ(trace, "vanished;");
    // Killing releases the waiter as well, even though this tween never played.
    scale.Kill();
    Run(0.1);
    EXPECT_EQ(trace, "vanished;scale-ended;");
    for (TweenAnimation* t : TweenAnimation::AllOn(*form)) t->Rewind();
    // No "from" was given, so rewinding returns to the position the icon had before the tween.
    EXPECT_EQ(icon.LocalPosition(), (Vector3{0, 0, 0}));
    // Killing ends a tween but leaves its component on the node, so both are still listed.
    EXPECT_EQ(TweenAnimation::AllOn(*form).size(), 2u);
}
