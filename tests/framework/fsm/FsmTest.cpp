/*
 * Builds state machines through a manager, runs them with hand-picked frame times and compares the
 * strings their states push into the owner's log with the expected order of calls. Idle and Walk
 * hand over to each other, Idle when the variable "go" is true and Walk when its time is up, while
 * other states destroy their machine from inside a callback or log their updates. A machine is
 * created with its states, then started in one of them, and from there moves when its manager is
 * updated. The procedure test follows the same path through ProcedureManager and reads back the
 * variables two procedures wrote on one machine.
 */
#include "framework/fsm/FsmManager.h"
#include "framework/procedure/ProcedureManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvath::Framework {
namespace {

// Outlives the states that write to it, so a test can still read what a machine logged after that
// machine was destroyed.
struct Owner {
    std::vector<std::string> log;
};

class Idle;
class Walk final : public FsmState<Owner> {
public:
    void OnEnter(Fsm<Owner>& fsm) override { fsm.Owner().log.push_back("enter walk"); }
    void OnUpdate(Fsm<Owner>& fsm, float, float) override;
    void OnLeave(Fsm<Owner>& fsm, bool shutdown) override { fsm.Owner().log.push_back(shutdown ? "shutdown walk" : "leave walk"); }
};
class Idle final : public FsmState<Owner> {
public:
    void OnInit(Fsm<Owner>& fsm) override { fsm.Owner().log.push_back("init idle"); }
    void OnEnter(Fsm<Owner>& fsm) override { fsm.Owner().log.push_back("enter idle"); }
    void OnUpdate(Fsm<Owner>& fsm, float, float) override {
        if (fsm.Variables().GetBool("go")) ChangeState<Walk>(fsm);
    }
    void OnLeave(Fsm<Owner>& fsm, bool) override { fsm.Owner().log.push_back("leave idle"); }
};
// Defined after Idle because the two states name each other and Walk comes first.
void Walk::OnUpdate(Fsm<Owner>& fsm, float, float) {
    // The time counts from the entry into this state and already includes the current frame, so
    // two updates of 0.5 give exactly 1.0 and the second one leaves.
    if (fsm.CurrentStateTime() >= 1.0f) ChangeState<Idle>(fsm);
}

// Makes new objects on each call, since the machine takes ownership of them. The order in the list
// does not pick the first state; Start does.
std::vector<std::unique_ptr<FsmState<Owner>>> States() {
    std::vector<std::unique_ptr<FsmState<Owner>>> states;
    states.push_back(std::make_unique<Idle>());
    states.push_back(std::make_unique<Walk>());
    return states;
}

TEST(FsmVariables, TypedGetSetRemoveWithDefaults) {
    FsmVariables v;
    v.SetInt("NextSceneId", 3);
    v.SetFloat("Speed", 1.5f);
    v.SetString("CurrentSceneName", "Assets/Game/Scenes/Splash.json");
    v.SetBool("Ready", true);
    EXPECT_EQ(v.GetInt("NextSceneId"), 3);
    EXPECT_EQ(v.GetInt("Missing", 9), 9);
    EXPECT_FLOAT_EQ(v.GetFloat("Speed"), 1.5f);
    EXPECT_EQ(v.GetString("CurrentSceneName"), "Assets/Game/Scenes/Splash.json");
    EXPECT_EQ(v.GetString("Missing"), std::nullopt);
    EXPECT_TRUE(v.GetBool("Ready"));
    // A name of another type answers the default rather than a reinterpretation.
    EXPECT_EQ(v.GetInt("Speed", -1), -1);
    // The type check works both ways: an integer is not turned into text either.
    EXPECT_EQ(v.GetString("NextSceneId"), std::nullopt);
    v.SetInt("NextSceneId", 4);
    EXPECT_EQ(v.GetInt("NextSceneId"), 4);
    // Remove tells whether the name was there, so the second call on the same name answers false.
    EXPECT_TRUE(v.Remove("NextSceneId"));
    EXPECT_FALSE(v.Remove("NextSceneId"));
    EXPECT_EQ(v.GetInt("NextSceneId", 0), 0);
}

TEST(Fsm, StatesRunEnterUpdateLeaveAndTrackTime) {
    Owner owner;
    FsmManager manager;
    auto& fsm = manager.CreateFsm("Trainee [-1]", owner, States());
    // OnInit runs at creation, before Start. Walk does not override it, hence a single entry.
    EXPECT_EQ(owner.log, std::vector<std::string>{"init idle"});
    fsm.Start<Idle>();
    fsm.Variables().SetBool("go", true);
    manager.Update(0.5f, 0.5f);
    EXPECT_NE(fsm.GetState<Walk>(), nullptr);
    EXPECT_EQ(fsm.CurrentState(), fsm.GetState<Walk>());
    // The 0.5 seconds of this update belonged to Idle. The change took place inside the update and
    // Walk starts again from zero.
    EXPECT_FLOAT_EQ(fsm.CurrentStateTime(), 0.0f);
    fsm.Variables().SetBool("go", false);
    manager.Update(0.5f, 0.5f);
    manager.Update(0.5f, 0.5f);
    EXPECT_EQ(fsm.CurrentState(), fsm.GetState<Idle>());
    EXPECT_EQ(owner.log, (std::vector<std::string>{"init idle", "enter idle", "leave idle", "enter walk", "leave walk", "enter idle"}));
    EXPECT_EQ(&manager.GetFsm<Owner>("Trainee [-1]")->Owner(), &owner);
}

TEST(FsmManager, MachinesAreKeyedByOwnerTypeAndNameAndDestroyLeavesWithShutdown) {
    Owner a, b;
    FsmManager manager;
    // Machine a is started so that it has a state to leave when destroyed; b never starts and
    // still counts as a machine.
    manager.CreateFsm("a", a, States()).Start<Walk>();
    manager.CreateFsm("b", b, States());
    EXPECT_TRUE(manager.HasFsm<Owner>("a"));
    EXPECT_FALSE(manager.HasFsm<Owner>("c"));
    // The owner type is part of the key, so the same name under another type finds nothing.
    EXPECT_FALSE(manager.HasFsm<int>("a"));
    EXPECT_TRUE(manager.DestroyFsm<Owner>("a"));
    // Destroying calls OnLeave with shutdown true, which Walk logs differently from an ordinary
    // change of state.
    EXPECT_EQ(a.log.back(), "shutdown walk");
    EXPECT_FALSE(manager.HasFsm<Owner>("a"));
    EXPECT_EQ(manager.Count(), 1);
}

// A trainee hidden by its own state destroys its machine mid-update.
class SelfDestroying final : public FsmState<Owner> {
public:
    // Has to be set before the machine starts, because the callback uses it without a check.
    FsmManager* manager = nullptr;
    void OnUpdate(Fsm<Owner>& fsm, float, float) override {
        fsm.Owner().log.push_back("update");
        manager->DestroyFsm(fsm);
    }
};

// Reads its machine after destroying it, so the manager must keep the object alive until the
// callback has returned, though it no longer counts as running.
class DestroyOnEnter final : public FsmState<Owner> {
public:
    FsmManager* manager = nullptr;
    void OnEnter(Fsm<Owner>& fsm) override {
        manager->DestroyFsm(fsm);
        fsm.Owner().log.push_back(fsm.IsRunning() ? "running" : "stopped");  // the machine is still there
    }
};

TEST(FsmManager, AStateMayDestroyItsMachineWhileItIsEntered) {
    Owner owner;
    FsmManager manager;
    std::vector<std::unique_ptr<FsmState<Owner>>> states;
    auto state = std::make_unique<DestroyOnEnter>();
    state->manager = &manager;
    states.push_back(std::move(state));
    // Start calls OnEnter, so the machine is destroyed while Start is still running on it.
    manager.CreateFsm("self", owner, std::move(states)).Start<DestroyOnEnter>();
    EXPECT_EQ(owner.log, std::vector<std::string>{"stopped"});
    EXPECT_FALSE(manager.HasFsm<Owner>("self"));
    EXPECT_EQ(manager.Count(), 0);
    // A further update must cope with the machine having gone.
    manager.Update(0.1f, 0.1f);
}

TEST(FsmManager, DestroyingAMachineFromItsOwnUpdateIsSafe) {
    Owner owner, other;  // outlive the manager, whose shutdown still calls the states
    FsmManager manager;
    std::vector<std::unique_ptr<FsmState<Owner>>> states;
    auto state = std::make_unique<SelfDestroying>();
    state->manager = &manager;
    states.push_back(std::move(state));
    manager.CreateFsm("self", owner, std::move(states)).Start<SelfDestroying>();
    manager.CreateFsm("other", other, States()).Start<Idle>();
    // The first update logs one line and destroys the machine; the second must not reach it, so
    // the log keeps that single line. The idle machine beside it is left alone.
    manager.Update(0.1f, 0.1f);
    manager.Update(0.1f, 0.1f);
    EXPECT_EQ(owner.log, std::vector<std::string>{"update"});
    EXPECT_EQ(manager.Count(), 1);
}

struct Launch;
struct Main final : ProcedureBase {
    void OnEnter(ProcedureOwner& owner) override { owner.Variables().SetString("CurrentSceneName", "Main"); }
};
struct Launch final : ProcedureBase {
    void OnUpdate(ProcedureOwner& owner, float, float) override { ChangeState<Main>(owner); }
    void OnLeave(ProcedureOwner& owner, bool) override { owner.Variables().SetInt("NextSceneId", 2); }
};

TEST(ProcedureManager, ProceduresShareTheMachineVariables) {
    ProcedureManager procedures;
    std::vector<std::unique_ptr<ProcedureBase>> list;
    list.push_back(std::make_unique<Launch>());
    list.push_back(std::make_unique<Main>());
    procedures.Initialize(std::move(list));
    procedures.StartProcedure<Launch>();
    EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Launch>());
    // One update makes the whole change: Launch asks for Main, its OnLeave writes 2 into
    // NextSceneId, then Main's OnEnter writes the scene name.
    procedures.Update(0.033f, 0.033f);
    EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Main>());
    EXPECT_EQ(procedures.Owner()->Variables().GetInt("NextSceneId"), 2);
    EXPECT_EQ(procedures.Owner()->Variables().GetString("CurrentSceneName"), "Main");
}


// Counts its updates.
class Counting final : public FsmState<Owner> {
public:
    void OnUpdate(Fsm<Owner>& fsm, float, float) override { fsm.Owner().log.push_back("update"); }
};

TEST(Fsm, AnAsleepMachineAddsOnlyToItsStateTimeUntilWokenOrItsLimitOrAnotherFrameTime) {
    struct Case {
        const char* what;
        // Counted from the first update after falling asleep; 0 sets no limit. With 3, two updates
        // are passed over and the third runs.
        int wakeAt;
        std::vector<float> frames;  // after the update it fell asleep in (0.25 s)
        std::size_t updatesRun;     // of those frames
        int missed;                 // passed over before the first that ran (or all)
    };
    const Case cases[] = {
        {"no limit", 0, {0.25f, 0.25f, 0.25f}, 0, 3},
        {"woken at its third update", 3, {0.25f, 0.25f, 0.25f, 0.25f}, 2, 2},
        {"a frame of another length", 0, {0.25f, 0.5f, 0.25f}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Owner owner;
        FsmManager manager;
        std::vector<std::unique_ptr<FsmState<Owner>>> states;
        states.push_back(std::make_unique<Counting>());
        auto& fsm = manager.CreateFsm("sleeper", owner, std::move(states));
        fsm.Start<Counting>();
        // Gives the machine a frame time of 0.25 to compare later ones with: in the third case the
        // 0.5 frame differs, so it runs, and so does the frame after it.
        manager.Update(0.25f, 0.25f);
        fsm.Sleep(c.wakeAt);
        float time = 0.25f;
        // Stands for "not read yet", since 0 would be a possible count.
        int missed = -1;
        for (const float frame : c.frames) {
            manager.Update(frame, frame);
            time += frame;
            // Checked after the update, so the count is taken at the first frame that ran. A
            // machine that slept through all frames is asked after the loop instead.
            if (missed == -1 && !fsm.Asleep()) missed = fsm.Wake();
        }
        if (missed == -1) missed = fsm.Wake();
        EXPECT_EQ(owner.log.size(), 1 + c.updatesRun);
        EXPECT_EQ(missed, c.missed);
        // Frames passed over still add to the state time: the third case ends at 0.25 + 0.25 + 0.5
        // + 0.25 = 1.25 seconds.
        EXPECT_EQ(fsm.CurrentStateTime(), time);  // the same float additions
    }
}

TEST(Fsm, AChangeOfStateFromOutsideWakesTheMachine) {
    Owner owner;
    FsmManager manager;
    auto& fsm = manager.CreateFsm("sleeper", owner, States());
    fsm.Start<Idle>();
    manager.Update(0.1f, 0.1f);
    fsm.Sleep();
    manager.Update(0.1f, 0.1f);
    fsm.ChangeState<Walk>();
    EXPECT_FALSE(fsm.Asleep());
    // The count of passed-over updates survives the waking, so it can still be asked for after the
    // change of state.
    EXPECT_EQ(fsm.Wake(), 1);
    manager.Update(2.0f, 2.0f);
    EXPECT_EQ(fsm.CurrentState(), fsm.GetState<Idle>());
}

}  // namespace
}  // namespace Korvath::Framework
