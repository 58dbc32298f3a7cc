/*
 * Checks that a rectangle follows from its parent's rectangle and its own anchors, pivot, size
 * delta and anchored position, and that it stays right when something above it changes. The tests
 * build small trees under a screen canvas, set the fields by code or JSON, and compare the result
 * in canvas space. No frame is stepped anywhere, so the rectangles have to be current as soon as a
 * setter returns. The screen fit is shared by all canvases, so a test that changes it puts the
 * default back at its end.
 */
#include "engine/ui/RectTransform.h"

#include "UiFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

using namespace Korvath::Engine;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// The child's rectangle in its canvas (screen) space: local rect moved by the node position.
Rect InCanvas(const Node& node) {
    // The rectangle is relative to the node, so its corner is moved into canvas space. Width and
    // height are passed on unchanged, which makes this helper right for unscaled nodes; the
    // scaling test reads world corners instead.
    const Rect r = node.GetComponent<RectTransform>()->GetRect();
    const Vector2 p = Canvas::ToCanvasSpace(node).Apply({r.x, r.y});
    return {p.x, p.y, r.width, r.height};
}

}  // namespace

TEST(RectTransformLayout, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;  // in the 400 × 200 parent whose bottom-left is (0, 0)
    };
    // Size is the anchor span times the parent's size, plus the size delta. The pivot point lies
    // at the same fraction of the anchor span, plus the anchored position. For the left half that
    // gives a width of 0.5 × 400 = 200 and a pivot at x = 200 + 10, the right edge, so the left
    // edge is at 10.
    const Case cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 75, 100, 50}},
        {"bottom-left pivot at top-right anchor", {1, 1}, {1, 1}, {0, 0}, {-100, -50}, {100, 50}, {300, 150, 100, 50}},
        {"top-right pivot moved", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {290, 130, 100, 50}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 400, 200}},
        {"stretch with 20 px margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 360, 160}},
        {"top bar stretched horizontally", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {0, 140, 400, 60}},
        {"left half, pivot right, shifted", {0, 0}, {0.5f, 1}, {1, 0.5f}, {10, 0}, {0, 0}, {10, 0, 200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh canvas for each case keeps one case's fields out of the next.
        auto canvas = UiTest::MakeScreenCanvas();
        Node& parent = UiTest::AddBox(*canvas, "Parent", {0, 0, 400, 200});
        auto& rt = parent.CreateChild("Child").AddComponent<RectTransform>();
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(InCanvas(rt.GetNode()), c.expected);
    }
}

TEST(RectTransformLayout, NestedStretchFollowsParentResize) {
    auto canvas = UiTest::MakeScreenCanvas();
    Node& panel = UiTest::AddBox(*canvas, "Panel", {100, 100, 400, 300});
    auto& inner = panel.CreateChild("Inner").AddComponent<RectTransform>();
    inner.Stretch();
    inner.SetSizeDelta({-20, -20});
    auto& leaf = inner.GetNode().CreateChild("Leaf").AddComponent<RectTransform>();
    leaf.SetAnchors({0.5f, 0}, {1, 1});
    leaf.SetSizeDelta({0, 0});

    // The panel changes after its descendants were set up, so both must be worked out again. Its
    // pivot is bottom-left, so it grows up and right from (100, 100).
    panel.GetComponent<RectTransform>()->SetSizeDelta({600, 500});
    // 600 - 20 by 500 - 20, centred in the panel, leaves a 10 px margin on each side.
    ExpectRect(InCanvas(inner.GetNode()), {110, 110, 580, 480});
    // The leaf takes the right half of the inner width: 580 / 2 = 290, starting at 110 + 290 =
    // 400.
    ExpectRect(InCanvas(leaf.GetNode()), {400, 110, 290, 480});
}

TEST(RectTransformLayout, ScreenCanvasFollowsWindowShape) {
    struct Case {
        int windowWidth, windowHeight;
        Vector2 expected;
    };
    const Case cases[] = {{1080, 1920, {1080, 1920}},  // 9:16
                          {720, 1560, {1080, 2340}},   // 9:19.5, taller: height grows
                          {1536, 2048, {1440, 1920}}}; // 3:4, wider: width grows
    for (const Case& c : cases) {
        // The canvas never gets smaller than the design size in either direction. For 720 × 1560
        // the width sets the scale, 1080 / 720 = 1.5, and the height becomes 1560 × 1.5 = 2340.
        // For 1536 × 2048 the height sets it, 1920 / 2048 = 0.9375, and the width becomes 1440.
        const ScreenFit fit = ScreenFit::For(c.windowWidth, c.windowHeight);
        const Vector2 size = fit.size;
        EXPECT_NEAR(size.x, c.expected.x, 0.01f);
        EXPECT_NEAR(size.y, c.expected.y, 0.01f);

        auto canvas = UiTest::MakeScreenCanvas();
        auto& topBar = canvas->CreateChild("TopBar").AddComponent<RectTransform>();
        topBar.SetAnchors({0, 1}, {1, 1});
        topBar.SetPivot({0.5f, 1});
        topBar.SetSizeDelta({0, 200});
        // Set after the bar was laid out, so the bar has to follow the change.
        Canvas::SetScreen(fit);
        ExpectRect(InCanvas(topBar.GetNode()), {0, size.y - 200, size.x, 200});
        // An empty fit brings back the design size, for the next check as well as for later tests.
        Canvas::SetScreen({});
        ExpectRect(InCanvas(topBar.GetNode()), {0, DesignHeight - 200, DesignWidth, 200});
    }
}

TEST(RectTransformLayout, SafeAreaKeepsContentOffTheCutoutsAndFollowsThem) {
    auto canvas = UiTest::MakeScreenCanvas();
    auto& form = canvas->CreateChild("Form").AddComponent<RectTransform>();
    form.Stretch();
    auto& backdrop = form.GetNode().CreateChild("Backdrop").AddComponent<RectTransform>();
    backdrop.Stretch();
    auto& bar = form.GetNode().CreateChild("Bar").AddComponent<RectTransform>();
    bar.LoadFromJson(nlohmann::json::parse(
        R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 150], "safeArea": true})"));
    EXPECT_TRUE(bar.InSafeArea() && bar.SafeAreaChosen());
    // Nothing set the flag on the backdrop, neither JSON nor code, so it does not count as chosen.
    EXPECT_FALSE(backdrop.SafeAreaChosen());

    // The insets are left, top, right, bottom. The window already has the design width, so one
    // window pixel is one canvas unit.
    Canvas::SetScreen(ScreenFit::For(1080, 2400, {30, 90, 0, 45}));
    ExpectRect(InCanvas(backdrop.GetNode()), {0, 0, 1080, 2400});
    // The left inset narrows the bar to 1080 - 30 = 1050, and the top inset lowers it by 90. The
    // backdrop under the same parent still fills the screen.
    ExpectRect(InCanvas(bar.GetNode()), {30, 2400 - 90 - 150, 1050, 150});
    // Turned off, the bar reaches the real top edge again.
    bar.SetInSafeArea(false);
    ExpectRect(InCanvas(bar.GetNode()), {0, 2400 - 150, 1080, 150});
    Canvas::SetScreen({});
}

TEST(RectTransformLayout, ScaledParentScalesWorldCorners) {
    auto canvas = UiTest::MakeScreenCanvas();
    Node& panel = UiTest::AddBox(*canvas, "Panel", {0, 0, 200, 100});
    panel.SetLocalScale({0.5f, 0.5f, 1});  // a pop-in tween half way
    const auto corners = panel.GetComponent<RectTransform>()->WorldCorners();
    // Corner 2 is the top right. The pivot is at the origin, so scaling leaves the bottom-left
    // corner there and halves this one.
    EXPECT_FLOAT_EQ(corners[2].x, 100);
    EXPECT_FLOAT_EQ(corners[2].y, 50);
}

TEST(RectTransformLayout, ReadsAuthoredFieldsAndNamesABadOne) {
    auto canvas = UiTest::MakeScreenCanvas();
    auto& rt = canvas->CreateChild("Bar").AddComponent<RectTransform>();
    rt.LoadFromJson(nlohmann::json::parse(R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                               "sizeDelta": [-40, 120], "anchoredPosition": [0, -10]})"));
    // On the 1080 × 1920 canvas the width is 1080 - 40, and the bottom edge is 1920 - 10 - 120 =
    // 1790.
    ExpectRect(InCanvas(rt.GetNode()), {20, 1790, 1040, 120});
    try {
        // The pivot in this object is valid; it must still not be applied, because the field
        // beside it is malformed.
        rt.LoadFromJson(nlohmann::json::parse(R"({"pivot": [0, 0], "sizeDelta": [10]})"));
        ADD_FAILURE() << "a malformed field must not pass";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("sizeDelta"), std::string::npos) << e.what();
    }
    EXPECT_EQ(rt.SizeDelta(), (Vector2{-40, 120})) << "a bad template changes nothing";
    EXPECT_EQ(rt.Pivot(), (Vector2{0.5f, 1}));
}
