/*
 * Steps an animation player by hand, then through the animation system and a frame loop, using one
 * clip whose scale value equals its time in seconds. The first test follows a one-shot through
 * play, end, replay and stop, and checks that its end event fires once per run. The second puts
 * three players under one scene root and lets an event handler of the first destroy the second
 * while the system is updating. It also checks that an inactive node keeps its pose.
 */
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"

#include "AnimTestSupport.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

using namespace Korvath::Engine;
using namespace Korvath::Engine::Testing;

namespace {
// The scale runs in a straight line from 0 to 1 over one second, so after 0.25 s it should read
// 0.25. The event sits exactly at the length, so it can only fire if the end of the clip counts as
// reached.
const char* const BuildClip = R"({"name":"Room_Build","length":1,"curves":[
    {"path":"Roof","property":"localScale.y","keys":[{"time":0,"value":0},{"time":1,"value":1}]}],
    "events":[{"time":1,"function":"Built"}]})";
}

TEST(AnimationPlayer, OneShotPlaysToItsEndThenStops) {
    Node root("Effect");
    Node& roof = root.CreateChild("Roof");
    auto& player = root.AddComponent<AnimationPlayer>();
    player.AddClip(Clip(BuildClip));
    int built = 0;
    player.AddEventHandler("Built", [&](const AnimationEvent&) { ++built; });
    EXPECT_FLOAT_EQ(player.GetClipLength("Room_Build"), 1.0f);
    // Asking for the length of an unknown clip gives 0 rather than a failure.
    EXPECT_FLOAT_EQ(player.GetClipLength("Facility_Build"), 0.0f);

    ASSERT_TRUE(player.Play("Room_Build"));
    player.Update(0.25f);
    EXPECT_TRUE(player.IsPlaying("Room_Build"));
    EXPECT_NEAR(roof.LocalScale().y, 0.25f, 1e-5f);
    player.Update(0.5f);
    // The three updates add up to 1.25 s, beyond the clip's 1 s. The pose must stop at the last
    // key and the end event must fire just once, even though the step overshoots.
    player.Update(0.5f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(roof.LocalScale().y, 1.0f) << "ends on the last pose";
    EXPECT_EQ(built, 1);
    player.Update(1.0f);
    EXPECT_EQ(built, 1);

    ASSERT_TRUE(player.Play("Room_Build"));  // a replay starts again from the beginning
    player.Update(0.5f);
    EXPECT_NEAR(roof.LocalScale().y, 0.5f, 1e-5f);
    player.Stop();
    player.Update(0.5f);
    // Stopping leaves the pose as it was; the node does not go back to the scale it had before
    // playing.
    EXPECT_NEAR(roof.LocalScale().y, 0.5f, 1e-5f);

    // Created this late so that the count covers just the failed Play below.
    WarningLog log;
    EXPECT_FALSE(player.Play("Trainee_Light"));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(AnimationSystem, UpdatesActiveComponentsAndSurvivesNodesDestroyedByEvents) {
    FrameLoop loop;
    AnimationSystem system(loop);
    Node scene("Scene");
    system.AddRoot(scene);
    // Created before the second node, so its player has its turn first in each frame. The test
    // depends on this order.
    Node& first = scene.CreateChild("First");
    first.CreateChild("Roof");
    auto& destroyer = first.AddComponent<AnimationPlayer>();
    destroyer.AddClip(Clip(BuildClip));
    Node& second = scene.CreateChild("Second");
    second.CreateChild("Roof");
    auto& victim = second.AddComponent<AnimationPlayer>();
    victim.AddClip(Clip(BuildClip));
    Node& hidden = scene.CreateChild("Hidden");
    Node& hiddenRoof = hidden.CreateChild("Roof");
    auto& frozen = hidden.AddComponent<AnimationPlayer>();
    frozen.AddClip(Clip(BuildClip));
    hidden.SetActive(false);

    // The first effect's end destroys the second before its turn in the same frame.
    destroyer.AddEventHandler("Built", [&](const AnimationEvent&) { second.Detach(); });
    victim.AddEventHandler("Built", [](const AnimationEvent&) { FAIL() << "a destroyed node was updated"; });
    ASSERT_TRUE(destroyer.Play("Room_Build"));
    ASSERT_TRUE(victim.Play("Room_Build"));
    // Play succeeds on an inactive node. If the system updated it, the clip would write a scale
    // below 1 in the first tick, and the final check would see it move.
    ASSERT_TRUE(frozen.Play("Room_Build"));
    loop.Tick(0.5);
    EXPECT_NEAR(first.Find("Roof")->LocalScale().y, 0.5f, 1e-4f);
    // The total of 1.1 s passes the end event at 1 s. From here on the references to the second
    // node and its player are dangling, so the check looks the node up by name.
    loop.Tick(0.6);
    EXPECT_EQ(scene.Find("Second"), nullptr);
    EXPECT_EQ(hiddenRoof.LocalScale().y, 1.0f) << "inactive nodes are not animated";
}
