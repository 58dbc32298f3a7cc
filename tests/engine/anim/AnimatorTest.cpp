/*
 * Drives an Animator over small node trees with hand-picked time steps and checks the state,
 * playhead, pose and events that come out. Clips and controllers are JSON text, so each expected
 * number can be worked out from the keys, lengths and thresholds written here. A test sets
 * parameters first and then calls Update, which takes transitions, advances the playhead, writes
 * the pose and calls the event handlers. The last test plays one long script on two animators, one
 * seen and one unseen, and requires the same events and playheads from both.
 */
#include "engine/anim/Animator.h"

#include "AnimTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

using namespace Korvath::Engine;
using namespace Korvath::Engine::Testing;

namespace {

// Idle holds Body at x = 0, Walk moves it from 0 to 1; Hit is a one-shot with events.
const std::map<std::string, std::string> Clips{
    {"idle", R"({"name":"Idle","length":1,"loop":true,"curves":[
        {"path":"Body","property":"localPosition.x","keys":[{"time":0,"value":0}]},
        {"path":"Body","property":"sprite","keys":[{"time":0,"value":"BodyIdle"}]},
        {"path":"Fx","property":"active","keys":[{"time":0,"value":false}]}]})"},
    {"walk", R"({"name":"Walk","length":1,"loop":true,"curves":[
        {"path":"Body","property":"localPosition.x","keys":[{"time":0,"value":1}]},
        {"path":"Body","property":"color.a","keys":[{"time":0,"value":0.5}]},
        {"path":"Body","property":"sprite","keys":[{"time":0,"value":"BodyWalk"}]},
        {"path":"Fx","property":"active","keys":[{"time":0,"value":true}]}],
        "events":[{"time":0,"function":"Step","int":0},{"time":0.5,"function":"Step","int":1}]})"},
    {"hit", R"({"name":"Hit","length":0.5,"curves":[
        {"path":"Body/Arm","property":"localEulerZ","keys":[{"time":0,"value":0},{"time":0.5,"value":90}]}],
        "events":[{"time":0.25,"function":"FireHit"},{"time":0.5,"function":"End"}]})"},
    {"teach", R"({"name":"Teach","length":0.4,"curves":[]})"},
    {"recruit", R"({"name":"Recruit","length":0.6,"curves":[]})"},
    {"reception", R"({"name":"Reception","length":0.8,"curves":[]})"},
};

// The tests lean on details of this graph. Only Idle to Move has a duration, so every other
// transition is a cut. Work lists its variants out of threshold order, so picking the right one
// cannot rely on the order in the file. Type has no default, yet Idle to Work needs it above -1,
// which its starting value must satisfy.
const char* const ControllerText = R"({
  "parameters":[{"name":"Move","type":"bool"},{"name":"Attack","type":"bool"},
                {"name":"Speed","type":"float","default":1},{"name":"Type","type":"float"},
                {"name":"Work","type":"bool"}],
  "defaultState":"Idle",
  "states":[
    {"name":"Idle","clip":"idle"},
    {"name":"Move","clip":"walk","speedParameter":"Speed"},
    {"name":"Attack","clip":"hit"},
    {"name":"Work","variants":{"parameter":"Type","clips":[
        {"threshold":1,"clip":"recruit"},{"threshold":0,"clip":"teach"},{"threshold":2,"clip":"reception"}]}}],
  "transitions":[
    {"from":"Idle","to":"Move","conditions":[{"parameter":"Move","mode":"true"}],"duration":0.2},
    {"from":"Move","to":"Idle","conditions":[{"parameter":"Move","mode":"false"}]},
    {"from":"Move","to":"Idle","conditions":[{"parameter":"Speed","mode":"less","threshold":0.01}]},
    {"from":"Any","to":"Attack","conditions":[{"parameter":"Attack","mode":"true"}]},
    {"from":"Attack","to":"Idle","hasExitTime":true,"exitTime":1},
    {"from":"Idle","to":"Work","conditions":[{"parameter":"Work","mode":"true"},
                                             {"parameter":"Type","mode":"greater","threshold":-1}]}]
})";

// The animator sits on the root, so the clip paths "Body", "Body/Arm" and "Fx" are resolved from
// there and the children must carry exactly these names. Handlers and the sprite resolver only
// append to the two lists, which lets a test compare the whole history, in order, instead of just
// the latest call.
struct AnimatorFixture : ::testing::Test {
    AnimatorFixture() {
        body = &root.CreateChild("Body");
        arm = &body->CreateChild("Arm");
        fx = &root.CreateChild("Fx");
        renderer = &body->AddComponent<SpriteRenderer>();
        animator = &root.AddComponent<Animator>();
        animator->SetController(Controller(ControllerText, Clips));
        // Makes a new sprite on each call and notes the name, so a resolver call that was not
        // needed shows up as an extra entry in resolved.
        animator->SetSpriteResolver([this](std::string_view name) {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = std::string(name);
            resolved.push_back(sprite->name);
            return std::shared_ptr<const Sprite>(sprite);
        });
        animator->AddEventHandler("Step", [this](const AnimationEvent& e) { events.push_back("Step" + std::to_string(e.intParameter)); });
        animator->AddEventHandler("FireHit", [this](const AnimationEvent&) { events.push_back("FireHit"); });
        animator->AddEventHandler("End", [this](const AnimationEvent&) { events.push_back("End"); });
    }
    // Plays the time in equal steps, for example 0.3 s as six updates of 0.05. Rounding the
    // quotient keeps a division that lands just under a whole number from losing the last step.
    void Run(float seconds, float step = 0.05f) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / step)); i < n; ++i) animator->Update(step);
    }

    Node root{"Trainee"};
    // These point into the tree under root and are set in the constructor, so they are good only
    // as long as root lives.
    Node* body;
    Node* arm;
    Node* fx;
    SpriteRenderer* renderer;
    Animator* animator;
    std::vector<std::string> events;
    std::vector<std::string> resolved;
};

}  // namespace

TEST_F(AnimatorFixture, BoolConditionBlendsIntoMoveAndCutsBack) {
    animator->Update(0.05f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(fx->ActiveSelf());

    animator->SetBool("Move", true);
    animator->Update(0.0f);  // the transition starts; nothing has blended yet
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->NextStateName(), "Move");
    // Half of the 0.2 s blend: x is halfway between Idle's 0 and Move's 1. Idle has no alpha
    // curve, so alpha goes from the renderer's own 1 towards 0.5 and reads 0.75.
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_TRUE(animator->IsName("Idle")) << "the state being left stays current while blending";
    EXPECT_NEAR(body->LocalPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(renderer->GetColor().a, 0.75f, 1e-4f) << "a value only the destination keys eases from the node's own";
    EXPECT_FALSE(fx->ActiveSelf()) << "step values switch when the blend ends";
    EXPECT_EQ(renderer->GetSprite()->name, "BodyIdle");

    // The two steps of 0.1 add up to the full duration, so the blend ends in this very update and
    // the step values (sprite and active flag) switch with it.
    animator->Update(0.1f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->CurrentStateName(), "Move");
    EXPECT_NEAR(body->LocalPosition().x, 1.0f, 1e-4f);
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_EQ(renderer->GetSprite()->name, "BodyWalk");

    // Move to Idle has no duration, so a single update changes the state without ever being in a
    // transition. The pose is read only after one more update.
    animator->SetBool("Move", false);
    animator->Update(0.05f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->IsInTransition());
    animator->Update(0.05f);
    EXPECT_EQ(body->LocalPosition().x, 0.0f);
    EXPECT_EQ(resolved, (std::vector<std::string>{"BodyIdle", "BodyWalk", "BodyIdle"})) << "sprites resolve only on change";
}

TEST_F(AnimatorFixture, FloatConditionsAndSpeedParameter) {
    animator->SetBool("Move", true);
    Run(0.3f);
    ASSERT_EQ(animator->CurrentStateName(), "Move");
    const float before = animator->NormalizedTime();
    // Speed scales the playhead of Move: 0.1 s at speed 2 over a clip of length 1 adds 0.2 to the
    // normalized time.
    animator->SetFloat("Speed", 2);
    animator->Update(0.1f);
    EXPECT_NEAR(animator->NormalizedTime() - before, 0.2f, 1e-4f);
    animator->SetFloat("Speed", 0.02f);
    animator->Update(0.05f);
    EXPECT_EQ(animator->CurrentStateName(), "Move") << "0.02 is not less than 0.01";
    // Move is still true, so only the transition on Speed below 0.01 can leave the state here. A
    // further update would find Idle's condition for Move fulfilled again.
    animator->SetFloat("Speed", 0.0f);
    animator->Update(0.05f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorFixture, ExitTimeEndsOneShotAndAnyStateDoesNotRestartIt) {
    animator->SetBool("Attack", true);
    animator->Update(0.05f);
    ASSERT_EQ(animator->CurrentStateName(), "Attack");
    // Attack must be cleared before the clip ends, or the Any transition would start it again as
    // soon as Idle is back.
    animator->SetBool("Attack", false);
    animator->Update(0.2f);
    EXPECT_FALSE(animator->IsStateCompleted("Attack"));
    // 0.2 s of a 0.5 s turn to 90 degrees is 36. The 0.05 s of the update that entered Attack is
    // not counted, so a state starts at 0 on the frame it is entered by a cut.
    EXPECT_NEAR(arm->LocalEulerZ(), 36.0f, 1e-3f);
    animator->Update(0.3f);  // the playhead reaches the end: the exit transition starts on this frame
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    // An Any transition into the state already playing does not restart it.
    animator->SetBool("Attack", true);
    // The first update enters Attack, the second plays 0.1 of its 0.5 s, giving 0.2. Since the
    // parameter stays true, a restart on the second update would have put the playhead back to 0.
    animator->Update(0.05f);
    animator->Update(0.1f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.2f, 1e-4f);
}

TEST_F(AnimatorFixture, StateCompletionWaitsForNormalizedTimeOne) {
    animator->SetBool("Work", true);
    animator->Update(0.0f);
    ASSERT_EQ(animator->CurrentStateName(), "Work");
    // Type is at its starting value, which selects the 0.4 s clip: 0.35 s is 0.875 of it, and 0.45
    // s is 1.125. This graph has no transition out of Work, so the state stays and its playhead
    // can run past 1.
    animator->Update(0.35f);
    EXPECT_FALSE(animator->IsStateCompleted("Work"));
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsStateCompleted("Work"));
    EXPECT_GT(animator->NormalizedTime(), 1.0f) << "a held end keeps counting";
    EXPECT_FALSE(animator->IsStateCompleted("Idle"));
}

TEST_F(AnimatorFixture, VariantIsTheNearestThresholdBelowTheParameter) {
    // A threshold counts as reached when the parameter equals it: 0.99 still gives the 0.4 s clip,
    // while 1 gives the 0.6 s one. Below the lowest threshold, as with -0.5, the lowest variant is
    // used, and above the highest the highest stays.
    const struct {
        float type;
        float length;
    } cases[] = {{-0.5f, 0.4f}, {0, 0.4f}, {0.99f, 0.4f}, {1, 0.6f}, {1.5f, 0.6f}, {2, 0.8f}, {7, 0.8f}};
    for (const auto& c : cases) {
        animator->SetFloat("Type", c.type);
        // The length is asked for without ever entering Work, so it has to follow the parameter's
        // present value and not a variant chosen on entry. A name that is no state gives 0.
        EXPECT_FLOAT_EQ(animator->GetStateLength("Work"), c.length) << "Type " << c.type;
    }
    EXPECT_FLOAT_EQ(animator->GetStateLength("Attack"), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetStateLength("Nope"), 0.0f);
}

TEST_F(AnimatorFixture, LoopingNormalizedTimeAndEventsOncePerCrossing) {
    animator->SetBool("Move", true);
    animator->Update(0.0f);
    // The destination's playhead runs during the blend, so Move is at 0.2 when it becomes current.
    // The sums below start from there: 0.5, 0.75, 1.75 and 3.75.
    animator->Update(0.2f);  // blend ends exactly at 0.2: the destination's start event fired
    ASSERT_EQ(animator->CurrentStateName(), "Move");
    EXPECT_EQ(events, (std::vector<std::string>{"Step0"}));
    animator->Update(0.3f);  // lands exactly on the 0.5 event
    animator->Update(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"Step0", "Step1"})) << "an event on a frame boundary fires once";
    animator->Update(1.0f);  // crosses 1.0 (Step0) and 1.5 (Step1)
    EXPECT_EQ(events, (std::vector<std::string>{"Step0", "Step1", "Step0", "Step1"}));
    EXPECT_NEAR(animator->NormalizedTime(), 1.75f, 1e-4f);
    // From 1.75 to 3.75 the playhead passes 2.0, 2.5, 3.0 and 3.5, which adds four events to the
    // four already sent. Looking only at the position where the step ends would miss some.
    animator->Update(2.0f);  // two more loops in one step
    EXPECT_EQ(events.size(), 8u);
}

TEST_F(AnimatorFixture, OneShotEventsIncludingTheEndFireOnce) {
    animator->SetBool("Attack", true);
    animator->Update(0.0f);
    ASSERT_EQ(animator->CurrentStateName(), "Attack");
    animator->SetBool("Attack", false);
    animator->Update(0.25f);
    // This update reaches 0.5 s, which is both the time of the End event and the exit time. The
    // event has to be sent although the state is left on the same frame, and the second of idling
    // afterwards must not send it again.
    animator->Update(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"FireHit", "End"}));
    Run(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"FireHit", "End"}));
}

TEST_F(AnimatorFixture, SourceEventsStopOnceATransitionBegins) {
    animator->SetBool("Move", true);
    Run(0.3f);
    ASSERT_EQ(animator->CurrentStateName(), "Move");
    events.clear();
    // Leaving Move for Attack (cut), then Attack's events only.
    animator->SetBool("Attack", true);
    // A zero step performs the cut without moving any playhead, so the next update belongs to
    // Attack alone.
    animator->Update(0.0f);
    animator->SetBool("Attack", false);
    // Attack goes from 0 to 0.3 s and passes FireHit at 0.25 but not End at 0.5. Move was at least
    // 0.25 into its loop, so had it kept running, its Step event at 0.5 would be in the list too.
    animator->Update(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"FireHit"}));
}

TEST_F(AnimatorFixture, DisabledAnimatorIsFrozen) {
    animator->SetBool("Move", true);
    animator->Update(0.1f);
    ASSERT_TRUE(animator->IsInTransition());
    const float x = body->LocalPosition().x;
    animator->SetEnabled(false);
    // Update is called directly here, so it is Update itself that must do nothing while the
    // animator is disabled.
    Run(1.0f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(body->LocalPosition().x, x);
    EXPECT_TRUE(events.empty());
    animator->SetEnabled(true);
    // The blend had not advanced before the freeze, and none of the disabled second counts, so it
    // takes the full 0.2 s to finish.
    animator->Update(0.2f);
    EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimatorFixture, PlayJumpsToAStateAtANormalizedTime) {
    animator->SetBool("Move", true);
    animator->Update(0.1f);
    // Play takes effect at once: it drops the running blend, and the state and playhead are right
    // before the next update. The pose follows with that update, where a zero step is enough to
    // show half of 90 degrees.
    animator->Play("Attack", 0.5f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->CurrentStateName(), "Attack");
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-5f);
    animator->Update(0.0f);
    EXPECT_NEAR(arm->LocalEulerZ(), 45.0f, 1e-3f);
}

TEST(Animator, MissingPathsAndParametersWarnOnce) {
    WarningLog log;
    Node root("Guard");
    auto& animator = root.AddComponent<Animator>();
    animator.SetController(Controller(ControllerText, Clips));
    // The tree has neither Body nor Fx. Idle has two curves on Body, yet the path is reported
    // once, and rounds two and three add nothing for the paths or for the unknown parameter. That
    // leaves three lines, in the order in which the first round meets the problems.
    for (int i = 0; i < 3; ++i) {
        animator.Update(0.1f);
        animator.SetBool("Jump", true);
    }
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].find("'Idle'"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("'Body'"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("'Fx'"), std::string::npos) << log.lines[1];
    EXPECT_NE(log.lines[2].find("'Jump'"), std::string::npos) << log.lines[2];
}

TEST(Animator, ShortExitTimeOfALoopIsOfferedOncePerLoop) {
    Node root("Hero");
    auto& animator = root.AddComponent<Animator>();
    // There is no defaultState here, so the animator begins in Move, the first state listed.
    animator.SetController(Controller(R"({
        "parameters":[{"name":"Stop","type":"bool"}],
        "states":[{"name":"Move","clip":"walk"},{"name":"Idle","clip":"idle"}],
        "transitions":[{"from":"Move","to":"Idle","hasExitTime":true,"exitTime":0.5,
                        "conditions":[{"parameter":"Stop","mode":"true"}]}]})",
                                      Clips));
    animator.Update(0.6f);
    animator.SetBool("Stop", true);  // just after the crossing: waits for the next loop's
    animator.Update(0.3f);
    EXPECT_EQ(animator.CurrentStateName(), "Move");
    animator.Update(0.5f);  // 0.9 → 1.4: crosses 1.0 but not yet 1.5
    EXPECT_EQ(animator.CurrentStateName(), "Move");
    // 1.4 to 1.6 crosses 1.5, the exit point of the second loop, and Stop is true by now, so the
    // transition is taken.
    animator.Update(0.2f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

namespace {

// Clips with nothing but in-between poses, as the school's characters have: an
// unseen animator of these sleeps between its events.
const std::map<std::string, std::string> PoseClips{
    {"idle", R"({"name":"Idle","length":1.3,"loop":true,"curves":[
        {"path":"Body","property":"localPosition.x","keys":[{"time":0,"value":0},{"time":1.3,"value":1}]}]})"},
    {"walk", R"({"name":"Walk","length":0.9,"loop":true,"curves":[
        {"path":"Body","property":"localPosition.x","keys":[{"time":0,"value":1}]}],
        "events":[{"time":0,"function":"Step","int":0},{"time":0.45,"function":"Step","int":1}]})"},
    {"hit", R"({"name":"Hit","length":0.7,"curves":[
        {"path":"Body","property":"localEulerZ","keys":[{"time":0,"value":0},{"time":0.7,"value":90}]}],
        "events":[{"time":0.25,"function":"Step","int":2},{"time":0.7,"function":"Step","int":3}]})"},
    {"teach", R"({"name":"Teach","length":0.4,"loop":true,"curves":[],"events":[{"time":0.1,"function":"Step","int":4}]})"},
    {"recruit", R"({"name":"Recruit","length":2.6,"loop":true,"curves":[]})"},
};

// The lengths of these clips do not fit a whole number of 1/30 s frames in most cases, so loops
// end between frames. Attack blends back over 0.15 s, and Work is a looping state whose exit at
// 0.3 also waits for its parameter, so a sleeper has to wake for exits as well as for events.
const char* const PoseControllerText = R"({
  "parameters":[{"name":"Move","type":"bool"},{"name":"Attack","type":"bool"},
                {"name":"Speed","type":"float","default":1},{"name":"Type","type":"float"},
                {"name":"Work","type":"bool"}],
  "defaultState":"Idle",
  "states":[
    {"name":"Idle","clip":"idle"},
    {"name":"Move","clip":"walk","speedParameter":"Speed"},
    {"name":"Attack","clip":"hit"},
    {"name":"Work","variants":{"parameter":"Type","clips":[{"threshold":0,"clip":"teach"},{"threshold":1,"clip":"recruit"}]}}],
  "transitions":[
    {"from":"Idle","to":"Move","conditions":[{"parameter":"Move","mode":"true"}],"duration":0.2},
    {"from":"Move","to":"Idle","conditions":[{"parameter":"Move","mode":"false"}]},
    {"from":"Any","to":"Attack","conditions":[{"parameter":"Attack","mode":"true"}]},
    {"from":"Attack","to":"Idle","hasExitTime":true,"exitTime":1,"duration":0.15},
    {"from":"Idle","to":"Work","conditions":[{"parameter":"Work","mode":"true"}]},
    {"from":"Work","to":"Idle","hasExitTime":true,"exitTime":0.3,"conditions":[{"parameter":"Work","mode":"false"}]}]
})";

// What the game does to an animator on a frame before the animators run.
struct Poke {
    // Applied before the Update of this frame, so that same Update already sees the change.
    int frame;
    // Runs once on each of the two animators, so it must depend on nothing but its argument.
    std::function<void(Animator&)> act;
};

}  // namespace

// The same script played on two animators, one with every frame seen (it never
// sleeps) and one unseen (it sleeps between its events): the events come on the
// same frames and every read in between gives the same state and the very same
// playhead, through walks, speed changes, one-shots, blends, looping exits,
// values set and set back within a frame, a new variant and a new frame length.
TEST(Animator, AnUnseenAnimatorSleepingBetweenEventsPlaysAsOneSteppedEveryFrame) {
    const auto controller = Controller(PoseControllerText, PoseClips);
    // Leaves Move as it was by the time Update runs, so Idle must go on undisturbed.
    const auto toggle = [](Animator& a) {
        a.SetBool("Move", true);
        a.SetBool("Move", false);
    };
    // Some entries build on earlier ones. Type changes at 2000, while Work is false, so the entry
    // at 2100 takes the other variant. At 3300 Move is still false, so the condition for going
    // back to Idle holds as soon as Play has jumped there.
    std::vector<Poke> pokes = {
        {100, [](Animator& a) { a.SetBool("Move", true); }},
        {400, [](Animator& a) { a.SetFloat("Speed", 1.7f); }},
        {700, [](Animator& a) { a.SetBool("Move", false); }},
        {800, [](Animator& a) { a.SetBool("Attack", true); }},
        {801, [](Animator& a) { a.SetBool("Attack", false); }},
        {1400, [](Animator& a) { a.SetBool("Work", true); }},
        {1800, [](Animator& a) { a.SetBool("Work", false); }},
        {2000, [](Animator& a) { a.SetFloat("Type", 1); }},
        {2100, [](Animator& a) { a.SetBool("Work", true); }},
        {2500, [](Animator& a) { a.SetSpeed(0.5f); }},
        {2900, [](Animator& a) { a.SetBool("Work", false); }},
        {3300, [](Animator& a) { a.Play("Move", 0.25f); }},
    };
    for (int frame = 1000; frame < 1300; ++frame) pokes.push_back({frame, toggle});
    // The replay below only moves forward through the list, so a frame out of order would block
    // everything after it. The toggles were appended behind frame 3300 and have to be sorted in; a
    // stable sort keeps pokes of one frame as written.
    std::stable_sort(pokes.begin(), pokes.end(), [](const Poke& a, const Poke& b) { return a.frame < b.frame; });

    // The handler holds the address of its Run, so a Run has to stay where it was constructed.
    struct Run {
        Node root{"Trainee"};
        Animator* animator;
        std::vector<std::pair<int, int>> events;  // frame, event
        int frame = 0;
        explicit Run(const std::shared_ptr<const AnimatorController>& controller) {
            root.CreateChild("Body");
            animator = &root.AddComponent<Animator>();
            animator->SetController(controller);
            animator->AddEventHandler("Step", [this](const AnimationEvent& e) { events.emplace_back(frame, e.intParameter); });
        }
    };
    Run seen(controller), unseen(controller);
    std::size_t next = 0;
    for (int frame = 0; frame < 3600; ++frame) {
        const float dt = frame < 3000 ? 1.0f / 30 : 1.0f / 60;
        for (; next < pokes.size() && pokes[next].frame == frame; ++next) {
            pokes[next].act(*seen.animator);
            pokes[next].act(*unseen.animator);
        }
        // Set before the updates, because the handlers stamp each event with this number.
        seen.frame = unseen.frame = frame;
        seen.animator->Update(dt, true);
        unseen.animator->Update(dt, false);
        // Reading only now and then leaves the sleeper long stretches without a question. 97
        // shares no factor with 100, so the reads fall at changing distances from the pokes. The
        // last frame is not a multiple of 97 and is named separately.
        if (frame % 97 != 0 && frame != 3599) continue;
        const Animator& a = *seen.animator;
        const Animator& b = *unseen.animator;
        ASSERT_EQ(a.CurrentStateName(), b.CurrentStateName()) << frame;
        ASSERT_EQ(a.IsInTransition(), b.IsInTransition()) << frame;
        ASSERT_EQ(a.NextStateName(), b.NextStateName()) << frame;
        // Compared by bits because near is not enough: a playhead worked out as frames times dt
        // would round differently from one that adds dt every frame, and could later put an event
        // on another frame.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(a.NormalizedTime()), std::bit_cast<std::uint32_t>(b.NormalizedTime())) << frame;
        ASSERT_EQ(a.IsStateCompleted("Attack"), b.IsStateCompleted("Attack")) << frame;
    }
    EXPECT_EQ(seen.events, unseen.events);
    // Two empty lists would be equal too, so these counts prove that the script really walked,
    // worked and attacked.
    EXPECT_GT(seen.events.size(), 50u) << "the script did not walk";
    // Event 4 exists only in the teach clip. Work plays it for about 400 frames, or 13 s, which
    // makes some 33 loops of 0.4 s.
    const auto worked = std::count_if(seen.events.begin(), seen.events.end(), [](const auto& e) { return e.second == 4; });
    EXPECT_GT(worked, 10) << "the script did not work";
    EXPECT_EQ(std::count_if(seen.events.begin(), seen.events.end(), [](const auto& e) { return e.second == 3; }), 1)
        << "the one-shot ended once";
}
