/*
 * Feeds inline JSON to the clip and controller parsers, then loads real files from a temporary
 * folder through the animation library. The parser tests check the parsed data for good input, and
 * the exact source name, JSON pointer and problem text for bad input. The library test writes its
 * assets to disk first, because controllers refer to their clips by relative path. It then
 * compares shared pointers to show that repeated requests return the same objects. The last part
 * sends template fields through the configure functions, whose returned string is empty on success
 * and otherwise holds the error.
 */
#include "engine/anim/AnimationClipParser.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AuthoredAnimation.h"
#include "engine/scene/Node.h"
#include "engine/anim/AnimatorControllerParser.h"

#include "AnimTestSupport.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Korvath::Engine;
using namespace Korvath::Engine::Testing;

TEST(AnimationClipParser, ReadsCurvesEventsAndStepKeys) {
    // The text has no "name" member, so the clip's name has to come from the source name. The two
    // events are listed in reverse order, so the later check on events[0] proves that they were
    // sorted.
    const auto clip = Clip(R"({"length":1,"loop":true,"curves":[
        {"path":"Arm","property":"localEulerZ","keys":[{"time":0,"value":-20},{"time":0.5,"value":20,"interpolation":"step"},{"time":1,"value":0}]},
        {"path":"Head","property":"sprite","keys":[{"time":0,"value":"A"},{"time":0.5,"value":"B"}]}],
        "events":[{"time":0.7,"function":"Fog"},{"time":0.2,"function":"FireHit","string":"s","float":1.5,"int":3}]})");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "test");
    EXPECT_TRUE(clip->loop);
    // Halfway between the keys at 0 and 0.5, so linear interpolation from -20 to 20 gives 0.
    EXPECT_FLOAT_EQ(clip->curves[0].Evaluate(0.25f), 0.0f);
    // The key at 0.5 is a step key, so 20 holds up to time 1. Interpolating towards the final key
    // would give 10 here.
    EXPECT_FLOAT_EQ(clip->curves[0].Evaluate(0.75f), 20.0f) << "a step key holds until the next";
    // "A" comes first in spriteNames and the curve evaluates to 0, although the time is already
    // four fifths of the way to the key for "B".
    EXPECT_FLOAT_EQ(clip->curves[1].Evaluate(0.4f), 0.0f) << "sprite keys never interpolate";
    EXPECT_EQ(clip->curves[1].spriteNames, (std::vector<std::string>{"A", "B"}));
    // Asserted rather than expected, because the next lines index into the vector.
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].functionName, "FireHit") << "events are kept in time order";
    EXPECT_EQ(clip->events[0].stringParameter, "s");
    EXPECT_FLOAT_EQ(clip->events[0].floatParameter, 1.5f);
    EXPECT_EQ(clip->events[0].intParameter, 3);
}

TEST(AnimationClipParser, ErrorsNameTheSourcePathAndProblem) {
    // Each expected text is searched for as a substring, so a row may leave out the file prefix or
    // the end of the message. The part between the colons is a JSON pointer: /curves/0/keys/1/time
    // is the time of the second key of the first curve.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"length":1,"curves":[{"path":"A","property":"size","keys":[{"time":0,"value":1}]}]})",
         "test.anim.json: /curves/0/property: unknown property \"size\""},
        {R"({"length":1,"curves":[{"property":"active","keys":[{"time":0,"value":1}]}]})",
         "test.anim.json: /curves/0/keys/0/value: expected true or false"},
        {R"({"length":1,"curves":[{"property":"localScale.x","keys":[{"time":0.5,"value":1},{"time":0.2,"value":1}]}]})",
         "/curves/0/keys/1/time: key times must ascend"},
        {R"({"length":1,"events":[{"time":2,"function":"Fog"}]})", "/events/0/time: event time outside [0, length]"},
        {R"({"loop":true})", "test.anim.json: /: missing member \"length\""},
        {R"({"length":0})", "/length: length must be greater than 0"},
        {R"({"length":1,)", "test.anim.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        const auto result = ParseAnimationClip(c.text, "test.anim.json");
        EXPECT_FALSE(result) << c.text;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    }
}

TEST(AnimatorControllerParser, ErrorsNameTheSourcePathAndProblem) {
    // The smallest text the clip parser accepts, with just a length. It keeps the clips from being
    // the reason a controller row fails.
    const std::map<std::string, std::string> clips{{"a", R"({"length":1})"}};
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"states":[{"name":"A","clip":"a"}],"transitions":[{"from":"A","to":"B","hasExitTime":true}]})",
         "test.controller.json: /transitions/0/to: unknown state \"B\""},
        {R"({"parameters":[{"name":"Move","type":"bool"}],"states":[{"name":"A","clip":"a"},{"name":"B","clip":"a"}],
             "transitions":[{"from":"A","to":"B","conditions":[{"parameter":"Move","mode":"greater","threshold":1}]}]})",
         "/transitions/0/conditions/0/parameter: parameter \"Move\" must be a float"},
        {R"({"states":[{"name":"A","clip":"missing"}]})", "/states/0/clip: clip not loaded: missing: cannot be read"},
        {R"({"states":[{"name":"A","clip":"a"},{"name":"B","clip":"a"}],"transitions":[{"from":"A","to":"B"}]})",
         "/transitions/0: a transition needs conditions or an exit time"},
        {R"({"states":[{"name":"A","clip":"a","variants":{}}]})", "/states/0: a state needs exactly one of"},
        {R"({"states":[]})", "/states: a controller needs at least one state"},
    };
    // The Controller helper cannot serve here because it expects parsing to succeed. The loader's
    // own error text becomes part of the parser's message: "missing: cannot be read" appears after
    // "clip not loaded: ".
    const ClipLoader loader = [&](std::string_view path) -> LoadResult<AnimationClip> {
        const auto it = clips.find(std::string(path));
        if (it == clips.end()) return {nullptr, std::string(path) + ": cannot be read"};
        return ParseAnimationClip(it->second, path);
    };
    for (const auto& c : cases) {
        const auto result = ParseAnimatorController(c.text, "test.controller.json", loader);
        EXPECT_FALSE(result) << c.text;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    }
}

TEST(AnimationLibrary, LoadsClipsFromTheControllersFolderOnceAndKeepsThem) {
    const Korvath::Testing::TempFolder folder("korvath-anim-library");
    const std::filesystem::path& dir = folder.Path();
    const auto animations = dir / "assets" / "Game" / "Animations";
    // Streams do not create folders, so the whole tree must exist before the files below are
    // written.
    std::filesystem::create_directories(animations / "Clips");
    // Each temporary stream closes at the end of its statement, so the text is on disk before the
    // library reads it.
    std::ofstream(animations / "Clips" / "Walk.anim.json") << R"({"length":0.8,"loop":true})";
    // Clip paths are relative to the folder holding the controller. Both states name the same clip
    // file, one directly and one through a variant, which lets the test check that they share one
    // object.
    std::ofstream(animations / "Role.controller.json")
        << R"({"parameters":[{"name":"Level","type":"float"}],"states":[{"name":"Move","clip":"Clips/Walk.anim.json"},
              {"name":"Dart","variants":{"parameter":"Level","clips":[{"threshold":0,"clip":"Clips/Walk.anim.json"}]}}]})";
    std::ofstream(animations / "Escape.controller.json") << R"({"states":[{"name":"A","clip":"../Secret.anim.json"}]})";
    // The first folder plays the source tree and the second the build tree, which is never created
    // here. Asset names start with "Assets/" while the folder on disk is "assets".
    AnimationLibrary library(AssetRoots::ForTrees(dir, dir / "build"));

    const auto controller = library.Controller("Assets/Game/Animations/Role.controller.json");
    ASSERT_TRUE(controller) << controller.error;
    EXPECT_EQ(controller.value->name, "Role");
    // A state with a plain "clip" is stored as a state with a single variant, so code can walk the
    // variants without treating it as a special case.
    EXPECT_EQ(controller.value->states[0].variants[0].clip->name, "Walk");
    // Comparing shared pointers compares addresses, so this holds only if both states refer to one
    // clip object. The next two checks do the same for a repeated controller request and for a
    // clip requested by its full asset name.
    EXPECT_EQ(controller.value->states[0].variants[0].clip, controller.value->states[1].variants[0].clip);
    EXPECT_EQ(library.Controller("Assets/Game/Animations/Role.controller.json").value, controller.value);
    EXPECT_EQ(library.Clip("Assets/Game/Animations/Clips/Walk.anim.json").value, controller.value->states[0].variants[0].clip);

    // Template fields: a good controller is set, a bad clip name leaves the player untouched.
    Node node("Trainee");
    auto& animator = node.AddComponent<Animator>();
    // The third argument is the place in the template file that error messages start with. An
    // empty return value means the fields were applied.
    EXPECT_EQ(ConfigureAnimator(animator, {{"controller", "Assets/Game/Animations/Role.controller.json"}, {"speed", 0.5}},
                                "Trainee.json: /components/1", library),
              "");
    EXPECT_EQ(animator.Controller(), controller.value);
    EXPECT_EQ(animator.Speed(), 0.5f);
    auto& player = node.AddComponent<AnimationPlayer>();
    // The first clip exists and the second does not. The whole list has to be resolved before the
    // player is changed, or Walk would be left behind in a player whose configuration failed.
    const std::string error = ConfigureAnimationPlayer(
        player, {{"clips", {"Assets/Game/Animations/Clips/Walk.anim.json", "Assets/Game/Animations/Clips/Run.anim.json"}}},
        "Trainee.json: /components/2", library);
    // The message is built from the outside in: the caller's place in the template, the pointer to
    // the failing entry, then the library's reason.
    EXPECT_NE(error.find("Trainee.json: /components/2: /clips/1: clip not loaded: Asset 'Assets/Game/Animations/Clips/Run.anim.json' not found"),
              std::string::npos) << error;
    // A length of 0 is what the player reports for a clip it does not have, so Walk was not added
    // either.
    EXPECT_EQ(player.GetClipLength("Walk"), 0.0f);

    const auto missing = library.Controller("Assets/Game/Animations/None.controller.json");
    EXPECT_NE(missing.error.find("None.controller.json"), std::string::npos) << missing.error;
    // The clip path climbs out of the controller's folder. Just the pointer and the general
    // failure are compared, so the wording of the reason is free to change.
    const auto escape = library.Controller("Assets/Game/Animations/Escape.controller.json");
    EXPECT_NE(escape.error.find("/states/0/clip: clip not loaded"), std::string::npos) << escape.error;
}
