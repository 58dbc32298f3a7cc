#include "engine/camera/Camera.h"
#include "engine/render/Letterbox.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace Korvath::Engine {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(Camera, MapsWorldToDesignPixelsAndBack) {
    Node node;
    auto& camera = node.AddComponent<Camera>();
    struct Case {
        Vector3 position;
        float size;
        Vector2 world, screen;
    };
    const Case cases[] = {
        {{0, 0, -10}, 9.6f, {0, 0}, {540, 960}},
        {{0, 0, 0}, 9.6f, {-5.4f, -9.6f}, {0, 0}},    // default view: the whole design area
        {{2, -1, 0}, 4.8f, {2, -1}, {540, 960}},      // the centre follows the node
        {{2, -1, 0}, 4.8f, {3, 0}, {740, 1160}},      // zoomed in: 200 px per unit
        {{0, 0, 0}, 19.2f, {10.8f, 0}, {1080, 960}},  // zoomed out: 50 px per unit
    };
    for (const Case& c : cases) {
        node.SetLocalPosition(c.position);
        camera.SetOrthographicSize(c.size);
        ExpectNear(camera.WorldToScreen(c.world), c.screen, "world to screen");
        ExpectNear(camera.ScreenToWorld(c.screen), c.world, "screen to world");
    }
    camera.SetOrthographicSize(0);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 19.2f);
    const Rect view = camera.ViewRect();
    EXPECT_FLOAT_EQ(view.width, 2 * 19.2f * 1080 / 1920);
    EXPECT_FLOAT_EQ(view.height, 2 * 19.2f);
}

TEST(Letterbox, FitsTheDesignCentredWithBars) {
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {540, 960, 0.5f, 0, 0},      // same aspect
        {1080, 1080, 0.5625f, 236.25f, 0},  // square: bars left and right
        {540, 1200, 0.5f, 0, 120},   // tall phone: bars top and bottom
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.offsetY, c.offsetY) << c.w << "x" << c.h;
        // Window top-left of the design area is design (0, 1920); the round trip holds.
        ExpectNear(box.OutputToDesign({c.offsetX, c.offsetY}), {0, 1920}, "top-left");
        ExpectNear(box.OutputToDesign({static_cast<float>(c.w) - c.offsetX, static_cast<float>(c.h) - c.offsetY}),
                   {1080, 0}, "bottom-right");
        ExpectNear(box.DesignToOutput(box.OutputToDesign({100, 200})), {100, 200}, "round trip");
    }
}

}  // namespace
}  // namespace Korvath::Engine
