/*
 * Checks a rigid body's own state: impulses and inertia, moves made through the node or the body,
 * and fields read from JSON. Motion tests set a velocity or position, step the world and compare
 * the node; field tests call ReadFields, which answers nullopt on success or a text that names the
 * bad field.
 */
#include "PhysicsFixture.h"

#include <nlohmann/json.hpp>

using namespace Korvath::Engine;
using namespace Korvath::Engine::Testing;

using Rigidbody2DTest = PhysicsFixture;

TEST_F(Rigidbody2DTest, ImpulsesAndInertiaChangeVelocities) {
    world.SetGravity({0, 0});
    Node& node = Box("Box", {0, 0}, {1, 1}, BodyType2D::Dynamic);
    auto& body = *node.GetComponent<Rigidbody2D>();
    body.SetMass(2);
    world.Step(0);  // colliders join their bodies before the next step
    Run(1.0f / 60, 1.0f / 60);
    EXPECT_NEAR(body.Inertia(), 2.0f * (1 + 1) / 12, 1e-4f);  // a 1 × 1 box of mass 2

    body.AddImpulse({4, 0});
    // The change in velocity is impulse over mass: 4 / 2 = 2, which the next second turns into 2
    // units of travel.
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-5f);
    // An angular impulse of inertia × d turns the body at d degrees per second.
    body.AddAngularImpulse(-15.0f * body.Inertia());
    EXPECT_NEAR(body.AngularVelocity(), -15.0f, 1e-3f);
    Run(1.0f);
    EXPECT_NEAR(node.Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(node.EulerZ(), -15.0f, 0.05f);

    body.SetInertia(1.0f);
    EXPECT_NEAR(body.Inertia(), 1.0f, 1e-5f);
    body.AddAngularImpulse(10.0f);
    // With inertia 1 the impulse adds 10 degrees per second to the -15 the body already had.
    EXPECT_NEAR(body.AngularVelocity(), -5.0f, 1e-3f);

    body.SetFreezeRotation(true);
    body.SetAngularVelocity(0);
    // With rotation frozen, this impulse must leave no spin.
    body.AddAngularImpulse(10.0f);
    Run(0.5f);
    EXPECT_NEAR(body.AngularVelocity(), 0.0f, 1e-5f);
}

TEST_F(Rigidbody2DTest, MovedNodesAndKinematicBodiesAreFollowed) {
    Ground();
    Node& box = Box("Box", {0, 1}, {1, 1}, BodyType2D::Dynamic);
    Run(0.5f);
    // Teleports, by the node or by the body, are carried into the world.
    box.SetPosition({5, 3, 0});
    Run(1.0f);
    EXPECT_NEAR(box.Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(Y(box), 1.0f, 0.03f);
    box.GetComponent<Rigidbody2D>()->MovePosition({-4, 4});
    // Asked before any step: the moved body must already be found at its new place.
    EXPECT_EQ(world.OverlapPoint({-4, 4}), box.GetComponent<BoxCollider2D>());
    Run(1.5f);
    EXPECT_NEAR(box.Position().x, -4.0f, 1e-3f);
    EXPECT_NEAR(Y(box), 1.0f, 0.03f);

    // A kinematic pusher moved by its node shoves the dynamic box along.
    Node& pusher = Box("Pusher", {-6, 1}, {1, 1}, BodyType2D::Kinematic);
    for (int i = 0; i < 30; ++i) {
        // Moves 0.1 per frame, 3 units in all, from -6 to -3. The pusher's right side ends at
        // -2.5, so a box that had not been pushed would still be at -4, far short of the bound
        // below.
        pusher.SetPosition({-6 + 0.1f * static_cast<float>(i + 1), 1, 0});
        world.Step(1.0f / 30);
    }
    EXPECT_NEAR(pusher.Position().x, -3.0f, 1e-4f);
    EXPECT_GT(box.Position().x, -2.6f);
}

TEST_F(Rigidbody2DTest, FieldsAreReadFromTemplatesAndBadOnesNamed) {
    Node& node = Box("Box", {0, 0}, {1, 1}, BodyType2D::Dynamic);
    auto& body = *node.GetComponent<Rigidbody2D>();
    auto& collider = *node.GetComponent<BoxCollider2D>();
    EXPECT_EQ(body.ReadFields({{"bodyType", "Kinematic"}, {"mass", 3}, {"gravityScale", 0}, {"freezeRotation", true}}),
              std::nullopt);
    EXPECT_EQ(body.Type(), BodyType2D::Kinematic);
    // Mass was given as an integer in the JSON and is read as a float.
    EXPECT_EQ(body.Mass(), 3.0f);
    EXPECT_TRUE(body.FreezeRotation());
    EXPECT_EQ(collider.ReadFields({{"size", {0.5, 2}}, {"offset", {0, 1}}, {"isTrigger", true}}), std::nullopt);
    EXPECT_EQ(collider.Size(), (Vector2{0.5f, 2}));
    EXPECT_TRUE(collider.IsTrigger());

    struct Case {
        nlohmann::json fields;
        const char* names;
    };
    // One bad field per case, with the name its error must contain. A mass of 0 is refused
    // although it is a number, and 1 does not pass for true.
    const Case bodyCases[] = {
        {{{"bodyType", "Floaty"}}, "bodyType"},
        {{{"mass", "heavy"}}, "mass"},
        {{{"mass", 0}}, "mass"},
        {{{"freezeRotation", 1}}, "freezeRotation"},
    };
    for (const Case& c : bodyCases) {
        const auto error = body.ReadFields(c.fields);
        ASSERT_TRUE(error.has_value()) << c.fields.dump();
        EXPECT_NE(error->find(c.names), std::string::npos) << *error;
    }
    EXPECT_EQ(body.Mass(), 3.0f);  // a rejected read changes nothing
    // The size needs two numbers and may not be negative; the offset must be a pair, not text.
    const Case colliderCases[] = {
        {{{"size", {1}}}, "size"},
        {{{"size", {-1, 1}}}, "size"},
        {{{"offset", "up"}}, "offset"},
        {{{"isTrigger", "yes"}}, "isTrigger"},
    };
    for (const Case& c : colliderCases) {
        const auto error = collider.ReadFields(c.fields);
        ASSERT_TRUE(error.has_value()) << c.fields.dump();
        EXPECT_NE(error->find(c.names), std::string::npos) << *error;
    }
    // The size from the earlier good read survives the rejected ones.
    EXPECT_EQ(collider.Size(), (Vector2{0.5f, 2}));
}
