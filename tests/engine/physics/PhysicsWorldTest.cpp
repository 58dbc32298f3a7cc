/*
 * Checks the physics world as a whole: falling and landing, triggers, callbacks that change the
 * scene, hiding, fixed steps, layers and the link to the path grid. Most tests build boxes with
 * the fixture, let Run step the world, then compare node positions and what the Recorders heard.
 * The last test instead installs a second world in a FrameLoop and lets the loop step it.
 */
#include "PhysicsFixture.h"

#include "engine/path/GridGraph.h"

using namespace Korvath::Engine;
using namespace Korvath::Engine::Testing;

using PhysicsWorldTest = PhysicsFixture;

TEST_F(PhysicsWorldTest, BodyFallsLandsOnGroundAndHearsCollisionOnce) {
    Node& ground = Ground();
    auto& groundEars = ground.AddComponent<Recorder>();
    Node& box = Box("Box", {0, 4}, {1, 1}, BodyType2D::Dynamic);
    auto& ears = box.AddComponent<Recorder>();

    Run(2.0f);
    EXPECT_NEAR(Y(box), 1.0f, 0.03f);  // ground top 0.5 + half the box
    EXPECT_NEAR(box.Position().x, 0.0f, 1e-4f);
    ASSERT_EQ(ears.heard.size(), 1u);
    EXPECT_EQ(ears.heard[0].kind, "collision-enter");
    EXPECT_EQ(ears.heard[0].otherTag, "Ground");
    EXPECT_NEAR(ears.heard[0].normal.y, 1.0f, 1e-3f);  // from the ground towards the box
    // The box drops 3 units before it touches, which at 9.81 gives about 7.7 units per second,
    // well past this bound.
    EXPECT_LT(ears.heard[0].relativeVelocity.y, -5.0f);
    ASSERT_EQ(groundEars.heard.size(), 1u);
    EXPECT_EQ(groundEars.heard[0].otherName, "Box");
    EXPECT_NEAR(groundEars.heard[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, TriggerReportsEnterAndExitAndNeverPushes) {
    world.SetGravity({0, 0});
    Node& zone = Box("Zone", {3, 0}, {1, 4}, std::nullopt, true);
    auto& zoneEars = zone.AddComponent<Recorder>();
    Node& dart = Box("Dart", {0, 0}, {0.5f, 0.2f}, BodyType2D::Dynamic);
    auto& dartEars = dart.AddComponent<Recorder>();
    // At 6 units per second the dart, 0.25 in half width, overlaps the zone (x 2.5 to 3.5) while
    // its centre is between 2.25 and 3.75, so it enters and leaves within the second.
    dart.GetComponent<Rigidbody2D>()->SetVelocity({6, 0});

    Run(1.0f);
    EXPECT_NEAR(dart.Position().x, 6.0f, 1e-3f);
    EXPECT_EQ(dartEars.Count("trigger-enter"), 1);
    EXPECT_EQ(dartEars.Count("trigger-exit"), 1);
    EXPECT_EQ(dartEars.Count("collision-enter"), 0);
    ASSERT_EQ(zoneEars.heard.size(), 2u);
    EXPECT_EQ(zoneEars.heard[0].kind, "trigger-enter");
    EXPECT_EQ(zoneEars.heard[0].otherName, "Dart");
}

TEST_F(PhysicsWorldTest, CallbacksComeAfterTheStepAndMayDeactivateOrDestroy) {
    Node& ground = Ground();
    ground.AddComponent<Recorder>();  // would be called after the ground is gone if events were not re-checked
    Node& box = Box("Box", {0, 3}, {1, 1}, BodyType2D::Dynamic);
    auto& ears = box.AddComponent<Recorder>();
    std::uint64_t stepsWhenHeard = 0;
    float bodyYWhenHeard = 0;
    float nodeYWhenHeard = 0;
    ears.then = [&](const std::string&) {
        stepsWhenHeard = world.StepCount();
        nodeYWhenHeard = Y(box);
        // The ray comes down from y = 10 and meets the top of the box, half a unit above its
        // centre.
        bodyYWhenHeard = world.Raycast({0, 10}, {0, -1}, 20)->point.y;
        // Hide the body and destroy the ground: the ground's own listener must not run.
        box.SetActive(false);
        // Detach hands over the node's ownership, so the reset destroys the ground while its own
        // event may still be waiting.
        ground.Detach().reset();
    };
    Run(2.0f);
    ASSERT_GT(stepsWhenHeard, 0u);
    EXPECT_NEAR(bodyYWhenHeard, nodeYWhenHeard + 0.5f, 0.02f);  // the node already shows the stepped body
    EXPECT_EQ(ears.heard.size(), 1u);
    EXPECT_FALSE(box.GetComponent<Rigidbody2D>()->InWorld());
    EXPECT_EQ(world.OverlapPoint({0, 0}), nullptr);
    Run(0.5f);  // the world carries on without the two
}

TEST_F(PhysicsWorldTest, HiddenBodiesLeaveTheWorldAndReturnAtRest) {
    Node& ground = Ground();
    Node& box = Box("Box", {0, 1}, {1, 1}, BodyType2D::Dynamic);
    Run(0.5f);
    const float resting = Y(box);

    ground.SetActive(false);
    Run(0.5f);
    EXPECT_LT(Y(box), resting - 0.5f);  // nothing holds it any more

    box.SetActive(false);
    const Vector3 hiddenAt = box.Position();
    Run(0.5f);
    EXPECT_EQ(box.Position(), hiddenAt);
    EXPECT_FALSE(box.GetComponent<Rigidbody2D>()->InWorld());

    ground.SetActive(true);
    // The box was falling when it was hidden. It must come back at the node's new place with zero
    // velocity, then drop 0.5 to rest at 1.
    box.SetPosition({0, 1.5f, 0});
    box.SetActive(true);
    EXPECT_EQ(box.GetComponent<Rigidbody2D>()->Velocity(), (Vector2{0, 0}));
    Run(1.0f);
    EXPECT_NEAR(Y(box), 1.0f, 0.03f);
}

TEST_F(PhysicsWorldTest, SameMotionAtAnyFrameRate) {
    Node& a = Box("A", {0, 10}, {1, 1}, BodyType2D::Dynamic);
    a.GetComponent<Rigidbody2D>()->SetVelocity({1, 3});
    Run(1.0f, 1.0f / 60);
    const Vector3 at60 = a.Position();
    // The first box is removed so that it cannot touch the second, which starts from the same
    // state.
    a.Detach().reset();
    EXPECT_EQ(world.StepCount(), 60u);

    Node& b = Box("B", {0, 10}, {1, 1}, BodyType2D::Dynamic);
    b.GetComponent<Rigidbody2D>()->SetVelocity({1, 3});
    Run(1.0f, 1.0f / 30);
    // The count runs on from 60: 30 frames of 1/30 add 60 steps, two per frame, where a frame of
    // 1/60 made one.
    EXPECT_EQ(world.StepCount(), 120u);
    // Both boxes went through the same 60 equal steps, so no tolerance is given.
    EXPECT_EQ(b.Position(), at60);
}

TEST_F(PhysicsWorldTest, LayerMatrixChangesAtRunTime) {
    const int roles = world.Layers().Define("Roles");
    const int background = world.Layers().Define("Background");
    EXPECT_EQ(world.Layers().Define("Roles"), roles);
    // Defining a name twice returns the same layer, and a name that was not defined adds no bit to
    // the mask.
    EXPECT_EQ(world.Layers().GetMask({"Roles", "Nope"}), PhysicsLayers::Bit(roles));
    Node& ground = Ground();
    ground.SetLayer(background);
    Node& box = Box("Box", {0, 1}, {1, 1}, BodyType2D::Dynamic);
    box.SetLayer(roles);
    Run(0.5f);
    EXPECT_NEAR(Y(box), 1.0f, 0.03f);

    world.Layers().SetCollision(roles, background, false);
    // Half a second of free fall from y = 1 covers about 1.2 units, enough to bring the centre
    // below 0.
    Run(0.5f);
    EXPECT_LT(Y(box), 0.0f);
    EXPECT_EQ(world.Raycast({0, 5}, {0, -1}, 10, PhysicsLayers::Bit(roles)).has_value(), true);
    // At x = 5 the ray crosses only the ground, which is on the other layer, so the mask leaves
    // nothing to hit.
    EXPECT_EQ(world.Raycast({5, 5}, {0, -1}, 10, PhysicsLayers::Bit(roles)).has_value(), false);
}

TEST_F(PhysicsWorldTest, CollidersOnAnObstacleLayerFeedThePathGrid) {
    const int obstacle = world.Layers().Define("Obstacle");
    Node& desk = Box("Desk", {1.5f, 1.5f}, {1, 1}, std::nullopt);
    desk.SetLayer(obstacle);
    // The scale doubles the 1 × 1 collider to world 0.5 to 2.5 on both axes, which covers the
    // nodes at 1 and 2: indices 5 and 6, four cells. The trigger and the box on another layer must
    // not be reported.
    desk.SetLocalScale({2, 2, 1});
    Box("Sensor", {-2, -2}, {1, 1}, std::nullopt, true).SetLayer(obstacle);
    Box("Other", {-2, 2}, {1, 1}, std::nullopt);

    const auto obstacles = world.Obstacles(PhysicsLayers::Bit(obstacle));
    ASSERT_EQ(obstacles.size(), 1u);
    GridGraph grid({0, 0}, 9, 9, 1.0f);
    grid.Scan(obstacles);
    int blocked = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) blocked += grid.IsWalkable(x, y) ? 0 : 1;
    EXPECT_EQ(blocked, 4);
    EXPECT_FALSE(grid.IsWalkable(5, 5));
    EXPECT_FALSE(grid.IsWalkable(6, 6));
}

TEST_F(PhysicsWorldTest, InstalledWorldStepsWithScaledGameTime) {
    FrameLoop loop;
    PhysicsWorld installed;
    installed.Install(loop);
    Node& node = root->CreateChild("Falling");
    node.SetPosition({0, 5, 0});
    node.AddComponent<Rigidbody2D>(installed);
    // With the scale at 0 the ticks still run, but no game time reaches the world, so it makes no
    // step.
    loop.Clock().SetTimeScale(0);
    for (int i = 0; i < 10; ++i) loop.Tick(1.0 / 30);
    EXPECT_EQ(Y(node), 5.0f);
    EXPECT_EQ(installed.StepCount(), 0u);
    loop.Clock().SetTimeScale(1);
    for (int i = 0; i < 30; ++i) loop.Tick(1.0 / 30);
    // Thirty ticks of 1/30 are one second, 60 steps; the paused ticks left no time to catch up.
    EXPECT_EQ(installed.StepCount(), 60u);
    EXPECT_NEAR(Y(node), 5.0f - 0.5f * 9.81f, 0.1f);
    node.Detach().reset();  // before the world it belongs to
}
