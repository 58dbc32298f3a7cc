/*
 * Checks a one-way floor set above solid ground: bodies rise through it, land on top of it, and
 * fall through it when their layer is missing from the collider mask. A body held by the floor
 * rests at OnFloor and one that was let through ends on the ground, so the final height shows
 * which happened. The last test reads the mask from layer names.
 */
#include "engine/physics/PlatformEffector2D.h"

#include "PhysicsFixture.h"

#include <nlohmann/json.hpp>

using namespace Korvath::Engine;
using namespace Korvath::Engine::Testing;

namespace {

class OneWayPlatform : public PhysicsFixture {
protected:
    OneWayPlatform() {
        roles = world.Layers().Define("Roles");
        enemies = world.Layers().Define("Enemies");
        // The top of this ground is at -4.5, so a body that falls through the floor rests at -4.
        Ground(-5);
        Node& floor = Box("Floor", {0, 0}, {6, 0.2f}, std::nullopt);
        floor.SetTag("Floor");
        effector = &floor.AddComponent<PlatformEffector2D>(world);
    }
    Node& Body(const std::string& name, Vector2 at, int layer) {
        Node& node = Box(name, at, {1, 1}, BodyType2D::Dynamic);
        node.SetLayer(layer);
        return node;
    }

    int roles = 0;
    int enemies = 0;
    PlatformEffector2D* effector = nullptr;
    static constexpr float OnFloor = 0.6f;  // floor top 0.1 + half a body
};

}  // namespace

TEST_F(OneWayPlatform, PassesABodyFromBelowAndHoldsItFromAbove) {
    Node& jumper = Body("Jumper", {0, -2}, roles);
    auto& ears = jumper.AddComponent<Recorder>();
    // After 0.3 s the jumper is near -2 + 3.3 - 0.44 = 0.86, already above its resting height.
    jumper.GetComponent<Rigidbody2D>()->SetVelocity({0, 11});
    Run(0.3f);
    EXPECT_GT(Y(jumper), OnFloor);  // went through on the way up
    EXPECT_EQ(ears.Count("collision-enter"), 0);
    Run(2.5f);
    EXPECT_NEAR(Y(jumper), OnFloor, 0.03f);  // and landed on top
    ASSERT_EQ(ears.Count("collision-enter"), 1);
    EXPECT_EQ(ears.heard[0].otherTag, "Floor");
}

TEST_F(OneWayPlatform, CulledLayerFallsThroughAndRestoringCatchesItAgain) {
    Node& role = Body("Role", {-2, 1}, roles);
    Node& enemy = Body("Enemy", {2, 1}, enemies);
    Run(0.5f);
    ASSERT_NEAR(Y(role), OnFloor, 0.03f);
    ASSERT_NEAR(Y(enemy), OnFloor, 0.03f);

    effector->SetColliderMask(AllLayers & ~PhysicsLayers::Bit(enemies));
    Run(1.0f / 30);
    // Restored while the enemy is still inside the floor: it keeps falling rather
    // than being thrown back up.
    effector->SetColliderMask(effector->ColliderMask() | PhysicsLayers::Bit(enemies));
    Run(1.5f);
    EXPECT_NEAR(Y(enemy), -4.0f, 0.05f);  // on the ground below
    EXPECT_NEAR(Y(role), OnFloor, 0.03f);

    // A new body on the restored layer is held, which shows that the mask works again and only the
    // body already inside was let go.
    Node& next = Body("Next", {2, 2}, enemies);
    Run(1.0f);
    EXPECT_NEAR(Y(next), OnFloor, 0.03f);
}

TEST_F(OneWayPlatform, MaskIsReadFromLayerNames) {
    // "Default" is layer 0; nullopt means the read succeeded.
    EXPECT_EQ(effector->ReadFields({{"colliderMask", {"Roles", "Default"}}}), std::nullopt);
    EXPECT_EQ(effector->ColliderMask(), PhysicsLayers::Bit(roles) | PhysicsLayers::Bit(0));
    const auto error = effector->ReadFields({{"colliderMask", {"Roles", "Ghosts"}}});
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("Ghosts"), std::string::npos);
    // The unknown name rejects the whole read, so the earlier mask stays.
    EXPECT_EQ(effector->ColliderMask(), PhysicsLayers::Bit(roles) | PhysicsLayers::Bit(0));
}
