/*
 * Checks when the scheduler starts, resumes, stops and frees coroutines: they append to a trace
 * string or count their steps, and the result is compared after a known number of frames. The
 * fixture ties its scheduler to a frame loop, so one Tick runs the routine phase, then drawing,
 * then the end-of-frame waits. Two tests build a scheduler outside the loop and call
 * UpdateRoutines by hand after each Tick. Routines belong to a RoutineOwner or a node's
 * RoutineHost. Their state comes in as parameters, so whatever they take by reference must outlive
 * them.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineHost.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace Korvath::Engine;

namespace {

constexpr double Frame = 1.0 / 30;

// Member order matters: the scheduler is built from the loop's clock, and the draw callback writes
// to trace, so each comes after what it uses. Destruction runs backwards, which ends the draw
// subscription before the string and the loop go.
struct RoutineFixture : ::testing::Test {
    FrameLoop loop;
    RoutineScheduler scheduler{loop.Clock()};
    std::string trace;
    Subscription draw = loop.Add(FramePhase::Draw, [this](float, float) { trace += "|draw|"; });
    RoutineFixture() { scheduler.AddToFrameLoop(loop); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.Tick(Frame);
    }
};

// The name is taken by value because a coroutine keeps its parameters across waits; a reference to
// the caller's temporary would dangle once the starting statement is over.
Routine Steps(std::string& trace, std::string name) {
    trace += name + "0";
    co_await NextFrame{};
    trace += name + "1";
    co_await EndOfFrame{};
    trace += name + "2";
    co_await NextFrame{};
    trace += name + "3";
}

// Sets a flag for each step it reaches.
Routine Counting(int& steps) {
    // Never returns, so it runs until something stops it. A count of n means the first step at the
    // start plus n - 1 resumes.
    for (;;) {
        ++steps;
        co_await NextFrame{};
    }
}

// Kept as a local of a coroutine, it counts the moment the coroutine's frame is destroyed, even if
// the body never reaches its end. A copy would count a second time.
struct DestructionProbe {
    int* destroyed;
    ~DestructionProbe() { ++*destroyed; }
};

}  // namespace

TEST_F(RoutineFixture, RunsAtOnceThenResumesInStartOrderAcrossFrames) {
    RoutineOwner owner("School");
    (void)scheduler.StartRoutine(owner, Steps(trace, "a"));
    (void)scheduler.StartRoutine(owner, Steps(trace, "b"));
    EXPECT_EQ(trace, "a0b0");
    Frames(1);
    // Next-frame waits resume in the routine phase, end-of-frame waits after drawing.
    EXPECT_EQ(trace, "a0b0a1b1|draw|a2b2");
    // Both routines began their last NextFrame wait after the first frame's drawing, so the second
    // frame's routine phase resumes them and a3b3 lands before its draw.
    Frames(1);
    EXPECT_EQ(trace, "a0b0a1b1|draw|a2b2a3b3|draw|");
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(RoutineFixture, ARoutineStartedDuringAFrameResumesOnTheNextFrame) {
    RoutineOwner owner("Late");
    const Subscription starter = loop.Add(FramePhase::Controller, [&](float, float) {
        // The count already reads 1 inside the first Tick, so the routine starts once, in the
        // controller phase, ahead of that frame's routine phase.
        if (loop.Clock().FrameCount() == 1) (void)scheduler.StartRoutine(owner, Steps(trace, "c"));
    });
    Frames(1);
    EXPECT_EQ(trace, "c0|draw|");  // not resumed by the routine phase of the frame it began in
    Frames(1);
    EXPECT_EQ(trace, "c0|draw|c1|draw|c2");
}

TEST_F(RoutineFixture, WaitForSecondsCountsScaledGameTimeWithoutFallingShort) {
    struct Case { double scale; float seconds; int frames; };
    // Frames are seconds / (scale / 30): 1 s at half speed takes 60. As a double, 0.1f is slightly
    // more than three frames of 1/30, so an exact comparison would need a fourth frame. A wait of
    // 0 still costs one.
    for (const Case c : {Case{1, 1, 30}, Case{0.5, 1, 60}, Case{2, 1, 15}, Case{1, 0.1f, 3}, Case{1, 0, 1}}) {
        FrameLoop local;
        RoutineScheduler s(local.Clock());
        RoutineOwner owner;
        local.Clock().SetTimeScale(c.scale);
        bool done = false;
        (void)s.StartRoutine(owner, [](bool& d, float secs) -> Routine {
            co_await WaitForSeconds{secs};
            d = true;
        }(done, c.seconds));
        int frames = 0;
        // The bound turns a wait that never ends into a failed count instead of a hang.
        while (!done && frames < 200) {
            local.Tick(Frame);
            s.UpdateRoutines();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << "scale " << c.scale << " seconds " << c.seconds;
    }
}

TEST_F(RoutineFixture, ConditionHoldingAlreadyContinuesAtOnceElsePollsOncePerFrame) {
    RoutineOwner owner;
    int polls = 0;
    bool open = true;
    (void)scheduler.StartRoutine(owner, [](std::string& t, int& p, bool& o) -> Routine {
        // The lambda itself captures nothing and gets its state as parameters: captures would live
        // in the closure, which is gone after the starting statement, while parameters are kept in
        // the coroutine's frame.
        auto holds = WaitUntil([] { return true; });
        co_await std::move(holds);
        t += "at-once;";
        auto closed = WaitUntil([&] { ++p; return !o; });
        co_await std::move(closed);
        t += "closed;";
    }(trace, polls, open));
    EXPECT_EQ(trace, "at-once;");
    EXPECT_EQ(polls, 1);  // the check made when the wait begins
    Frames(3);
    // One check at the start plus one for each of three frames. The fifth check, after open turns
    // false, lets the routine go on before that frame's draw.
    EXPECT_EQ(polls, 4);
    open = false;
    Frames(1);
    EXPECT_EQ(trace, "at-once;|draw||draw||draw|closed;|draw|");
}

// A condition that owns what it captures (a shared_ptr) gives it back exactly
// once; built inside the co_await expression, g++ 12 would free it twice, which
// the sanitizer build reports.
TEST_F(RoutineFixture, AConditionOwningItsCaptureReleasesItOnceItHolds) {
    RoutineOwner owner;
    auto flag = std::make_shared<bool>(false);
    (void)scheduler.StartRoutine(owner, [](std::shared_ptr<bool> raised) -> Routine {
        auto isRaised = WaitUntil([raised] { return *raised; });
        co_await std::move(isRaised);
    }(flag));
    Frames(1);
    EXPECT_GE(flag.use_count(), 2) << "the waiting routine holds the flag";
    *flag = true;
    Frames(1);
    // The one left is the test's own pointer; the routine's parameter and the condition's capture
    // must both be gone.
    EXPECT_EQ(flag.use_count(), 1) << "the ended routine has given it back";
}

TEST_F(RoutineFixture, WaitsForAnotherRoutineByHandleAndAsAChild) {
    RoutineOwner owner;
    const RoutineHandle worker = scheduler.StartRoutine(owner, [](std::string& t) -> Routine {
        co_await NextFrame{};
        co_await NextFrame{};
        t += "worker;";
    }(trace));
    (void)scheduler.StartRoutine(owner, [](std::string& t, RoutineHandle w) -> Routine {
        co_await w;
        t += "after-worker;";
        // The child starts inside the co_await, so "child;" appears in the same frame as
        // "after-worker;", and only its own NextFrame wait delays the parent.
        co_await [](std::string& t2) -> Routine {
            t2 += "child;";
            co_await NextFrame{};
            t2 += "child-end;";
        }(t);
        t += "after-child;";
    }(trace, worker));
    Frames(4);
    // A waiter started after the worker sees it end in the same frame; a parent
    // goes on as soon as its child returns.
    EXPECT_EQ(trace, "|draw|worker;after-worker;child;|draw|child-end;after-child;|draw||draw|");
}

TEST_F(RoutineFixture, StoppedRoutinesNeverResumeAndTheirFramesAreFreed) {
    enum class How { StopOne, StopAll, OwnerDestroyed, NodeHidden, NodeDestroyed };
    // Each round uses a fresh scheduler, owners and tree. The counters are declared before the
    // owners and the tree, so they are still there when those are destroyed with routines running.
    for (const How how : {How::StopOne, How::StopAll, How::OwnerDestroyed, How::NodeHidden, How::NodeDestroyed}) {
        RoutineScheduler s(loop.Clock());
        int steps = 0, destroyed = 0, otherSteps = 0;
        auto body = [](int& st, int& d) -> Routine {
            DestructionProbe probe{&d};
            for (;;) {
                ++st;
                co_await NextFrame{};
            }
        };
        auto owner = std::make_unique<RoutineOwner>("Trainee");
        RoutineOwner other("Other");
        auto root = std::make_unique<Node>("Root");
        Node& node = root->CreateChild("Trainee [1]");
        auto& host = node.AddComponent<RoutineHost>(s);
        const bool onNode = how == How::NodeHidden || how == How::NodeDestroyed;
        const RoutineHandle h = onNode ? host.StartRoutine(body(steps, destroyed)) : s.StartRoutine(*owner, body(steps, destroyed));
        (void)s.StartRoutine(other, Counting(otherSteps));
        loop.Tick(Frame);
        s.UpdateRoutines();
        ASSERT_EQ(steps, 2);
        switch (how) {
            case How::StopOne: s.StopRoutine(h); break;
            case How::StopAll: owner->StopAll(); break;
            case How::OwnerDestroyed: owner.reset(); break;
            // Hides the parent of the host's node, so the routine must stop on a change of
            // activity in the hierarchy, not just on the node's own switch.
            case How::NodeHidden: root->SetActive(false); break;
            case How::NodeDestroyed: root.reset(); break;
        }
        EXPECT_FALSE(s.IsRunning(h));
        // Checked before another frame runs: stopping a suspended routine frees its frame right
        // away.
        EXPECT_EQ(destroyed, 1) << static_cast<int>(how);
        for (int i = 0; i < 3; ++i) {
            loop.Tick(Frame);
            s.UpdateRoutines();
        }
        EXPECT_EQ(steps, 2) << static_cast<int>(how);
        // One step at the start, one in the frame before the stop and three after it.
        EXPECT_EQ(otherSteps, 5) << "another owner's routine goes on";
    }
}

TEST_F(RoutineFixture, HiddenHostRefusesNewRoutines) {
    Node node("Guard");
    auto& host = node.AddComponent<RoutineHost>(scheduler);
    node.SetActive(false);
    int steps = 0;
    // Calling Counting only creates the coroutine. The refused start must drop it without running
    // its first step, so steps stays 0.
    EXPECT_FALSE(host.StartRoutine(Counting(steps)).IsValid());
    EXPECT_EQ(steps, 0);
}

TEST_F(RoutineFixture, AnExceptionIsLoggedWithTheOwnerNameAndEndsOnlyThatRoutine) {
    std::vector<std::string> errors;
    // The listener holds a reference to the local errors, so it must be removed before the test
    // returns; the console switch is global and has to be turned back on too.
    const int listener = Log::AddListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Log::SetConsoleEnabled(false);
    RoutineOwner failing("Dart Facility [3]");
    RoutineOwner healthy("Healthy");
    int steps = 0;
    int destroyed = 0;
    const RoutineHandle bad = scheduler.StartRoutine(failing, [](int& d) -> Routine {
        DestructionProbe probe{&d};
        co_await NextFrame{};
        throw std::runtime_error("no facility");
    }(destroyed));
    const RoutineHandle sibling = scheduler.StartRoutine(failing, Counting(steps));
    RoutineOwner polling("Guard [2]");
    int polls = 0;
    const RoutineHandle badCondition = scheduler.StartRoutine(polling, [](int& p) -> Routine {
        auto throwing = WaitUntil([&p]() -> bool {
            // The first check is made at the start and returns false; the second, in the first
            // frame, throws out of the scheduler's polling rather than out of the coroutine's
            // body.
            if (++p == 2) throw std::runtime_error("no path");
            return false;
        });
        co_await std::move(throwing);
    }(polls));
    RoutineHandle selfStopping;
    selfStopping = scheduler.StartRoutine(polling, [](RoutineScheduler& s, RoutineHandle& self) -> Routine {
        bool first = true;
        auto stopping = WaitUntil([&] {
            // The first check runs inside StartRoutine, before selfStopping has been assigned, so
            // it only returns false. The next one sees the real handle, which is why the handle is
            // passed by reference.
            if (std::exchange(first, false)) return false;
            s.StopRoutine(self);  // a condition that stops its own routine
            return true;
        });
        co_await std::move(stopping);
        throw std::logic_error("resumed after stopping itself");
    }(scheduler, selfStopping));
    Frames(2);
    Log::RemoveListener(listener);
    Log::SetConsoleEnabled(true);
    // A third error would be the logic_error above, meaning that a routine was resumed after its
    // condition had stopped it.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Dart Facility [3]"), std::string::npos);
    EXPECT_NE(errors[0].find("no facility"), std::string::npos);
    EXPECT_NE(errors[1].find("Guard [2]"), std::string::npos);
    EXPECT_NE(errors[1].find("no path"), std::string::npos);
    EXPECT_FALSE(scheduler.IsRunning(badCondition));
    EXPECT_FALSE(scheduler.IsRunning(selfStopping));
    EXPECT_FALSE(scheduler.IsRunning(bad));
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(scheduler.IsRunning(sibling));
    // One step at the start and one in each of two frames, though the failed routine had the same
    // owner.
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineFixture, ARoutineMayDestroyItsOwnNodeAndStopsThere) {
    auto root = std::make_unique<Node>("Effect");
    auto& host = root->AddComponent<RoutineHost>(scheduler);
    int destroyed = 0;
    (void)host.StartRoutine([](std::unique_ptr<Node>& self, std::string& t, int& d) -> Routine {
        DestructionProbe probe{&d};
        co_await NextFrame{};
        t += "hide;";
        // The coroutine is still executing here, so its frame can't be freed yet: the step runs on
        // to the next co_await, and there the routine ends. The references stay good because they
        // point to the test's locals, not into the node.
        self.reset();  // destroys the host and so stops this very routine
        t += "rest-of-step;";
        co_await NextFrame{};
        t += "never;";
    }(root, trace, destroyed));
    Frames(3);
    EXPECT_EQ(trace, "hide;rest-of-step;|draw||draw||draw|");
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(RoutineFixture, StoppingAParentStopsTheChildItWaitsFor) {
    RoutineOwner owner;
    int childSteps = 0;
    const RoutineHandle parent = scheduler.StartRoutine(owner, [](int& c) -> Routine {
        co_await Counting(c);
    }(childSteps));
    scheduler.StopRoutine(parent);
    Frames(2);
    // The child took its first step when the parent awaited it; two more frames add nothing, and
    // the running count shows no orphan left behind.
    EXPECT_EQ(childSteps, 1);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}
