// The shipped animator controllers, driven the way the game's routines drive
// them: each step sets parameters and waits, frame by frame, for what the
// routine waits for. A parameter the controller lacks, an event nobody binds or
// a rig path the clips miss shows up as a warning; a state that is never
// reached or never completes shows up as a step that times out.
#include "AnimTestSupport.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <ostream>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace Korvath::Engine {
namespace {

using Testing::WarningLog;

// One parameter assignment. The type held by the variant decides whether SetBool or SetFloat is
// called, so numbers are written with an f suffix to select float.
struct Set {
    const char* parameter;
    std::variant<bool, float> value;
};

// Completed waits until the state has played to its end, while Current waits until it is the
// current state with no blend running.
enum class Until { Completed, Current };

// One stage of a routine: all the assignments are made together, then the animator is updated
// until the named state meets the condition. Parameters keep their values into later steps, so a
// step has to clear what an earlier one set.
struct Step {
    std::vector<Set> sets;
    Until until;
    const char* state;
};

// One routine on one character. The controller is given by its bare name, which ControllerAsset
// turns into an asset path, and the script's name becomes part of the test's name.
struct Script {
    const char* name;
    const char* controller;
    std::set<std::string> handlers;  // the event receivers the game binds on this character
    std::vector<Step> steps;
};

// GoogleTest finds this function through the namespace of its argument and uses it to print the
// parameter. Without it, a failure would show the struct as raw bytes.
void PrintTo(const Script& script, std::ostream* os) { *os << script.name; }

// Characters with the same controller can bind different events. Fog is bound here but not in
// battle, so a battle script that reached a clip firing Fog would log a warning and fail.
const std::set<std::string> TraineeHandlers = {"AnimationEventDart", "FireHit", "Fog"};
const std::set<std::string> BattleHandlers = {"AnimationEventDart", "FireHit"};
const std::set<std::string> TowerHandlers = {"AnimationEventTowerAttack"};

// The list is built on the first call and shared by the tests below and by the suite's
// instantiation. A controller added to the shipped folder needs at least one entry here, or the
// first test fails. A script starts with a fresh animator, so its first step can rely on the
// controller's default parameter values but not on anything another script has set.
const std::vector<Script>& Scripts() {
    static const std::vector<Script> scripts = {
        {"TraineeTrainsAndLeaves", "Trainee", TraineeHandlers, {
             {{{"Move", true}, {"Speed", 1.0f}}, Until::Current, "Move"},
             {{{"Move", false}}, Until::Current, "Wait"},
             {{{"Up", true}}, Until::Completed, "Up"},
             {{{"Down", true}}, Until::Completed, "Down"},
             {{{"Up", false}, {"Down", false}, {"Level", 2.0f}, {"TrainDart", true}}, Until::Current, "Dart"},
             {{{"TrainDart", false}}, Until::Current, "Wait"},
             {{{"Up", true}}, Until::Completed, "Up"},
             {{{"Down", true}}, Until::Completed, "Down"},
             {{{"Up", false}, {"Down", false}, {"Move", true}, {"Speed", 1.0f}}, Until::Current, "Move"},
         }},
        // An upgrade re-applies the training action while the trainee is still in the air.
        {"TraineeUpgradedDuringJump", "Trainee", TraineeHandlers, {
             {{{"Up", true}, {"Level", 0.0f}, {"TrainFireball", true}}, Until::Completed, "Up"},
             {{{"Down", true}}, Until::Completed, "Down"},
             {{{"Up", false}, {"Down", false}}, Until::Current, "Fireball"},
         }},
        {"TraineeTrainsDouble", "Trainee", TraineeHandlers, {
             {{{"Up", true}}, Until::Completed, "Up"},
             {{{"Down", true}}, Until::Completed, "Down"},
             {{{"Up", false}, {"Down", false}, {"Level", 1.0f}, {"TrainDouble", true}}, Until::Completed, "Double"},
             {{{"TrainDouble", false}}, Until::Current, "Wait"},
         }},
        {"TraineeFightsInBattle", "Trainee", BattleHandlers, {
             {{{"Move", true}, {"Speed", 1.0f}}, Until::Current, "Move"},
             {{{"Move", false}}, Until::Current, "Wait"},
             {{{"Level", 2.0f}, {"TrainFireball", true}}, Until::Completed, "Fireball"},
             {{{"TrainFireball", false}}, Until::Current, "Wait"},
         }},
        {"TrainerWalksAndTeaches", "Trainer", {}, {
             {{{"Move", true}}, Until::Current, "Move"},
             {{{"Move", false}}, Until::Current, "Idle"},
             {{{"Work", true}, {"Type", 0.0f}}, Until::Completed, "Work"},
             {{{"Work", false}}, Until::Current, "Idle"},
             {{{"Work", true}, {"Type", 1.0f}}, Until::Completed, "Work"},
             {{{"Work", false}}, Until::Current, "Idle"},
             {{{"Work", true}, {"Type", 2.0f}}, Until::Completed, "Work"},
             {{{"Work", false}}, Until::Current, "Idle"},
         }},
        {"BattleTrainerWalksOn", "BattleTrainer", {}, {
             {{{"Move", true}}, Until::Current, "Move"},
             {{{"Move", false}}, Until::Current, "Idle"},
         }},
        {"HeroWalksHidesStrikesAndIsCaught", "Hero", {}, {
             {{{"Speed", 1.0f}, {"Move", true}}, Until::Current, "Move"},
             {{{"Move", false}, {"Double", true}}, Until::Current, "Hide"},
             {{{"Double", false}, {"Speed", 1.0f}, {"Move", true}}, Until::Current, "Move"},
             {{{"Move", false}, {"Attack", true}}, Until::Current, "Attack"},
             {{{"Attack", false}, {"Speed", 1.0f}, {"Move", true}}, Until::Current, "Move"},
             {{{"Find", true}}, Until::Current, "Caught"},
         }},
        {"BattleEnemyThrowsAndIsHit", "Hero", BattleHandlers, {
             {{{"Move", true}, {"Speed", 1.0f}}, Until::Current, "Move"},
             {{{"Move", false}}, Until::Current, "Idle"},
             {{{"Level", 1.0f}, {"TrainDart", true}}, Until::Completed, "Dart"},
             {{{"TrainDart", false}, {"Hit", true}}, Until::Completed, "Hit"},
             {{{"Hit", false}}, Until::Current, "Idle"},
         }},
        {"GuardPatrolsAndDies", "Guard", {}, {
             {{{"Death", false}, {"Move", true}}, Until::Current, "Move"},
             {{{"Move", false}}, Until::Current, "Idle"},
             {{{"Move", true}}, Until::Current, "Move"},
             {{{"Death", true}}, Until::Current, "Death"},
             {{{"Death", false}, {"Move", true}}, Until::Current, "Move"},
         }},
        {"TowerPlayerThrowsAndJumps", "TowerRole", TowerHandlers, {
             {{{"Level", 0.0f}, {"TowerDart", true}}, Until::Completed, "TowerAttack"},
             {{{"TowerDart", false}, {"TowerJump", true}}, Until::Current, "Jump"},
             {{{"TowerJump", false}}, Until::Current, "Idle"},
         }},
        {"TowerEnemyWalksAndThrows", "TowerRole", TowerHandlers, {
             {{{"Speed", 1.0f}, {"Move", true}}, Until::Current, "Move"},
             {{{"Move", false}}, Until::Current, "Idle"},
             {{{"Level", 1.0f}, {"TowerDart", true}}, Until::Completed, "TowerAttack"},
             {{{"TowerDart", false}}, Until::Current, "Idle"},
         }},
    };
    return scripts;
}

// Each call makes a new library over the real source and build trees, so nothing loaded by one
// test is reused in another.
AnimationLibrary Library() { return AnimationLibrary(AssetRoots::ForTrees(KORVATH_SOURCE_DIR, KORVATH_BINARY_DIR)); }

// "Trainee" becomes "Assets/Game/Animations/Trainee.controller.json".
std::string ControllerAsset(std::string_view name) {
    return "Assets/Game/Animations/" + std::string(name) + ".controller.json";
}

// The rig every character template shares.
std::unique_ptr<Node> Character() {
    // Clips address these nodes by path from the root, such as "Rig/LegLeft" or "Rig/Body/Head". A
    // renamed or missing node makes the animator warn, which the script tests treat as a failure.
    // The caller owns the returned tree.
    auto root = std::make_unique<Node>("Character");
    Node& rig = root->CreateChild("Rig");
    rig.CreateChild("LegLeft");
    rig.CreateChild("LegRight");
    Node& body = rig.CreateChild("Body");
    for (const char* part : {"Head", "ArmLeft", "ArmRight"}) body.CreateChild(part);
    return root;
}

TEST(ShippedAnimations, EveryControllerParsesAndHasAScript) {
    AnimationLibrary library = Library();
    const auto folder = std::filesystem::path(KORVATH_SOURCE_DIR) / "assets/Game/Animations";
    // The listing does not go into subfolders, so just the files directly in the animations folder
    // are looked at.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        const auto dot = file.find(".controller.json");
        if (dot == std::string::npos) continue;
        // Keeps the part before the suffix: "Hero.controller.json" gives "Hero", the form the
        // scripts use.
        const std::string name = file.substr(0, dot);
        const auto controller = library.Controller(ControllerAsset(name));
        EXPECT_TRUE(controller) << controller.error;
        bool scripted = false;
        // One side is a std::string, so this compares the text and not the address.
        for (const Script& s : Scripts()) scripted = scripted || name == s.controller;
        EXPECT_TRUE(scripted) << name << " is shipped but no routine of the game is played on it here";
    }
}

// Each event has a receiver on some character wearing the controller; the scripts
// below check that none fires where its receiver is not bound.
TEST(ShippedAnimations, EveryClipEventHasAReceiver) {
    AnimationLibrary library = Library();
    for (const Script& script : Scripts()) {
        // Gathers the handlers of every script that uses the same controller. For Trainee this
        // joins the training and battle sets, so Fog counts as received even though the battle
        // characters do not bind it.
        std::set<std::string> receivers;
        for (const Script& other : Scripts())
            if (std::string_view(other.controller) == script.controller)
                receivers.insert(other.handlers.begin(), other.handlers.end());
        const auto controller = library.Controller(ControllerAsset(script.controller));
        ASSERT_TRUE(controller) << controller.error;
        // Reads the parsed clips directly instead of playing them, so a variant that no script
        // selects is checked too.
        for (const AnimatorState& state : controller.value->states)
            for (const ClipVariant& variant : state.variants)
                for (const AnimationEvent& event : variant.clip->events)
                    EXPECT_TRUE(receivers.contains(event.functionName))
                        << script.controller << ": clip " << variant.clip->name << " fires " << event.functionName;
    }
}

// The effects play their clips by these names, and their templates have only
// these nodes for the clips to key.
TEST(ShippedAnimations, EffectClipsHaveTheNamesTheEffectsPlayAndKeyTheirNodes) {
    // The node set is an upper limit: a curve on any other path fails, but a listed node that no
    // curve keys is not reported.
    struct EffectClip {
        const char* name;
        std::set<std::string> nodes;
    };
    const EffectClip clips[] = {
        {"Room_Build", {"Frame", "Hammer", "Dust"}},
        {"Facility_Build", {"Hammer", "Facility"}},
        {"Trainee_Light", {"Light"}},
    };
    AnimationLibrary library = Library();
    for (const EffectClip& expected : clips) {
        const auto clip = library.Clip("Assets/Game/Animations/Effects/" + std::string(expected.name) + ".anim.json");
        ASSERT_TRUE(clip) << clip.error;
        // A player finds a clip by the name stored in it and not by its file name, so the two must
        // agree.
        EXPECT_EQ(clip.value->name, expected.name);
        EXPECT_TRUE(clip.value->events.empty()) << expected.name << ": nobody receives an effect's events";
        for (const AnimationCurve& curve : clip.value->curves)
            EXPECT_TRUE(expected.nodes.contains(curve.path)) << expected.name << " keys " << curve.path;
    }
}

// The walk's planted foot travels back 2 L sin A per step (L the leg from hip to
// sole, A the largest leg angle), two steps a cycle: the trainee's walk must match
// a speed inside the table's walking range or its feet slide.
TEST(ShippedAnimations, TraineeWalkIsTimedForTheTableSpeeds) {
    std::ifstream para(std::filesystem::path(KORVATH_SOURCE_DIR) / "assets/Game/DataTables/Para.txt");
    float low = 0, high = 0;
    for (std::string line; std::getline(para, line);) {
        // The tabs on both sides make this match the whole column and not a longer name that
        // contains it.
        if (const auto at = line.find("\tMoveSpeed\t"); at != std::string::npos) {
            // Skips the 11 characters of the match, which are the nine letters and two tabs, and
            // then reads the range as two numbers separated by a comma.
            ASSERT_EQ(std::sscanf(line.c_str() + at + 11, "%f,%f", &low, &high), 2) << line;
        }
    }
    // The limits start at 0, so this also catches a table that could not be opened, since the loop
    // then reads no lines.
    ASSERT_GT(high, 0) << "Para has no MoveSpeed";

    AnimationLibrary library = Library();
    const auto controller = library.Controller(ControllerAsset("Trainee"));
    ASSERT_TRUE(controller) << controller.error;
    // The reference points into a clip kept alive by the controller result, which must stay in
    // scope while it is used.
    const AnimationClip& walk = *controller.value->states[controller.value->FindState("Move")].variants.front().clip;
    for (const char* leg : {"Rig/LegLeft", "Rig/LegRight"}) {
        // The largest absolute angle among the leg's keys, in degrees. If no curve turns the leg
        // it stays 0 and so does the speed, which fails the lower limit whenever that is above 0.
        float amplitude = 0;
        for (const AnimationCurve& curve : walk.curves)
            if (curve.path == leg && curve.property == CurveProperty::EulerZ)
                for (const Keyframe& key : curve.keys) amplitude = std::max(amplitude, std::fabs(key.value));
        // The leg length from hip to sole in the rig's units. It has to change together with the
        // rig, or the computed speed no longer describes what is drawn.
        constexpr float Leg = 0.46f;
        // Two steps of 2 L sin A make 4 L sin A per cycle, divided by the cycle's length in
        // seconds. With an angle of 30 degrees and a cycle of 0.8 s this gives 4 * 0.46 * 0.5 /
        // 0.8 = 1.15.
        const float speed = 4 * Leg * std::sin(amplitude * std::numbers::pi_v<float> / 180) / walk.length;
        EXPECT_GE(speed, low) << leg;
        EXPECT_LE(speed, high) << leg;
    }
}

class ShippedControllerScript : public testing::TestWithParam<Script> {};

// Plays one script on a fresh character. For each step it sets the parameters, updates until the
// awaited state is reached or the frame limit runs out, and goes on to the next step even after a
// timeout. Warnings are collected over the whole run and checked once at the end.
TEST_P(ShippedControllerScript, EveryAwaitedStateIsReachedAndEveryWarningIsAbsent) {
    const Script& script = GetParam();
    AnimationLibrary library = Library();
    const auto controller = library.Controller(ControllerAsset(script.controller));
    ASSERT_TRUE(controller) << controller.error;
    // Created after loading but before the animator, so it covers setting the controller, binding
    // the handlers and every update.
    WarningLog warnings;
    auto character = Character();
    Animator& animator = character->AddComponent<Animator>();
    animator.SetController(controller.value);
    // The handlers do nothing, because being bound is all that is needed for an event to count as
    // received.
    for (const std::string& name : script.handlers) animator.AddEventHandler(name, [](const AnimationEvent&) {});

    constexpr float Frame = 1.0f / 30;
    // At 30 frames per second this gives each step 10 seconds of animation time before it counts
    // as stuck.
    constexpr int MaxFrames = 300;
    for (std::size_t i = 0; i < script.steps.size(); ++i) {
        const Step& step = script.steps[i];
        for (const Set& set : step.sets) {
            // get_if returns null when the variant holds a float, which sends the value to the
            // other branch.
            if (const bool* b = std::get_if<bool>(&set.value)) animator.SetBool(set.parameter, *b);
            else animator.SetFloat(set.parameter, std::get<float>(set.value));
        }
        // A state being left stays current while it blends out, so the name alone would accept a
        // character already on its way elsewhere. The transition check rules that out.
        const auto done = [&] {
            return step.until == Until::Completed ? animator.IsStateCompleted(step.state)
                                                  : animator.IsName(step.state) && !animator.IsInTransition();
        };
        int frames = 0;
        // The condition is tested before each update, so a step whose state is already reached
        // takes no frames at all. This is why a script that plays Work several times waits for
        // Idle in between: otherwise the finished state would satisfy the next step at once.
        for (; frames < MaxFrames && !done(); ++frames) animator.Update(Frame);
        EXPECT_LT(frames, MaxFrames) << "step " << i << " waits for " << step.state << " but stays in "
                                     << animator.CurrentStateName();
        // What the routine does next happens in a later frame; one more frame must not
        // take the character out of the state it was waiting for.
        if (step.until == Until::Completed) {
            animator.Update(Frame);
            EXPECT_TRUE(animator.IsStateCompleted(step.state)) << "step " << i << " leaves " << step.state << " by itself";
        }
    }
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
}

// GoogleTest builds the test names from the returned strings, so script names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Routines, ShippedControllerScript, testing::ValuesIn(Scripts()),
                         [](const testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Korvath::Engine
