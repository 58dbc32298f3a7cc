/*
 * Checks a spline component that turns a share from 0 to 1 into the point at that share of the
 * curve's length, plus a tween that moves a node along it. Evaluate answers in world space through
 * the owning node, EvaluateLocal in the node's own space. Anchors come from code, from later edits
 * or from JSON. The movement test needs the tween manager added to a frame loop, whose ticks
 * advance it.
 */
#include "engine/core/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMove.h"

#include <gtest/gtest.h>

using namespace Korvath::Engine;

namespace {

// A jump arc whose tangents crowd the curve parameter near the start, so
// evaluating by parameter instead of length would visibly change speed.
std::vector<SplineAnchor> JumpArc() {
    return {{.position = {0, 0, 0}, .outTangent = {0.2f, 3, 0}},
            {.position = {2, 3, 0}, .inTangent = {-1, 0, 0}, .outTangent = {1, 0, 0}},
            {.position = {4, 0, 0}, .inTangent = {0, 0.5f, 0}}};
}

}  // namespace

TEST(Spline, EndpointsAreTheFirstAndLastAnchorsInWorldSpace) {
    Node root("TowerScene");
    root.SetLocalPosition({10, 1, 0});
    auto& spline = root.AddComponent<Spline>(JumpArc());
    // The node's offset (10,1,0) is added to the first anchor (0,0,0) and to the last one (4,0,0).
    EXPECT_EQ(spline.Evaluate(0), (Vector3{10, 1, 0}));
    EXPECT_EQ(spline.Evaluate(1), (Vector3{14, 1, 0}));
    // Shares outside 0 to 1 are clamped to the ends.
    EXPECT_EQ(spline.Evaluate(-3), spline.Evaluate(0));
    EXPECT_EQ(spline.Evaluate(7), spline.Evaluate(1));
}

TEST(Spline, EqualPercentStepsCoverEqualDistances) {
    Node root("Path");
    auto& spline = root.AddComponent<Spline>(JumpArc());
    const float length = spline.Length();
    // A plausibility check on the length: the straight lines between the anchors alone measure
    // about 3.61 twice, or 7.2.
    ASSERT_GT(length, 6.0f);
    constexpr int Steps = 50;
    for (int i = 0; i < Steps; ++i) {
        const float chord = Vector3::Distance(spline.EvaluateLocal(static_cast<float>(i) / Steps),
                                              spline.EvaluateLocal(static_cast<float>(i + 1) / Steps));
        // A chord is slightly shorter than the arc it spans; with 50 steps the difference has to
        // stay within the 2% allowed.
        EXPECT_NEAR(chord, length / Steps, length / Steps * 0.02f) << "step " << i;
    }
    // A straight segment with lopsided tangents still runs at constant speed.
    spline.SetAnchors({{.position = {0, 0, 0}, .outTangent = {9, 0, 0}}, {.position = {10, 0, 0}}});
    // A quarter of the length is 2.5, however strongly the long first tangent distorts the curve
    // parameter.
    EXPECT_NEAR(spline.EvaluateLocal(0.25f).x, 2.5f, 0.01f);
    EXPECT_NEAR(spline.EvaluateLocal(0.75f).x, 7.5f, 0.01f);
}

TEST(Spline, ReshapingAnchorsChangesTheCurve) {
    Node root("Path");
    root.SetLocalPosition({1, 0, 0});
    auto& spline = root.AddComponent<Spline>(JumpArc());
    (void)spline.Length();  // the table exists before the change
    // Given in world space and stored locally: (9,2,0) less the node's (1,0,0) is (8,2,0).
    spline.SetAnchorWorldPosition(2, {9, 2, 0});
    spline.SetOutTangent(1, {0, 0, 0});
    spline.SetInTangent(1, {0, 0, 0});
    EXPECT_EQ(spline.Anchor(2).position, (Vector3{8, 2, 0}));
    EXPECT_EQ(spline.Evaluate(1), (Vector3{9, 2, 0}));
    // The length must be computed afresh after the edits. Straight lines between the new anchors
    // already give 3.61 + 6.08 = 9.69, and the tangents left at both ends bend the curve past 10.
    EXPECT_GT(spline.Length(), 10.0f);
}

TEST(Spline, AnchorsFromJsonAndTheirErrors) {
    std::string error;
    const auto anchors = Spline::AnchorsFromJson(
        nlohmann::json::parse(R"({"anchors":[{"position":[0,1]},{"position":[2,3,4],"in":[-1,0],"out":[1,0,0]}]})"),
        error);
    ASSERT_TRUE(anchors) << error;
    ASSERT_EQ(anchors->size(), 2u);
    EXPECT_EQ((*anchors)[1].position, (Vector3{2, 3, 4}));
    // An array of two numbers leaves z at 0.
    EXPECT_EQ((*anchors)[1].inTangent, (Vector3{-1, 0, 0}));
    // All three are well-formed JSON, so the refusal comes from the conversion: no anchor list, an
    // anchor without a position, and a coordinate that is not a number.
    for (const char* bad : {R"({"points":[]})", R"({"anchors":[{"in":[0,0]}]})",
                            R"({"anchors":[{"position":[0,0]},{"position":[1,"x"]}]})"}) {
        EXPECT_FALSE(Spline::AnchorsFromJson(nlohmann::json::parse(bad), error)) << bad;
        EXPECT_NE(error.find("anchor"), std::string::npos) << error;
    }
    // The text left over from the last case names the second anchor, so the index counts from 0.
    EXPECT_NE(error.find("anchor 1"), std::string::npos) << error;
}

TEST(SplineMove, MovesANodeAlongTheCurveWithTheEaseAndCompletes) {
    FrameLoop loop;
    TweenManager tweens;
    tweens.AddToFrameLoop(loop);
    Node scene("TowerScene");
    auto& spline = scene.AddComponent<Spline>(std::vector<SplineAnchor>{{.position = {0, 0, 0}}, {.position = {3, 0, 0}}});
    Node& player = scene.CreateChild("Player");
    player.SetLocalEulerZ(30);
    bool arrived = false;
    // 0.45 seconds are six ticks of 0.075.
    DOSpline(tweens, player, spline, 0.45f, Ease::OutQuad).OnComplete([&] { arrived = true; });
    for (int i = 0; i < 3; ++i) loop.Tick(0.075);  // half of the time
    // OutQuad gives 1 - (1 - 0.5)² = 0.75 at half time, so x is 2.25 of 3.
    EXPECT_NEAR(player.Position().x, 3 * 0.75f, 1e-3f);  // OutQuad at one half
    for (int i = 0; i < 3; ++i) loop.Tick(0.075);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(player.Position().x, 3, 1e-6f);
    EXPECT_FLOAT_EQ(player.LocalEulerZ(), 30);  // not turned along the path
}
