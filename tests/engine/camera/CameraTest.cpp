#include "engine/camera/Camera.h"
#include "engine/render/ScreenFit.h"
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

TEST(ScreenFit, FillsEveryShapeWithoutBars) {
    struct Case {
        int w, h;
        float scale;
        Vector2 size;
    };
    const Case cases[] = {
        {540, 960, 0.5f, {1080, 1920}},       // the design's shape, half size
        {1080, 2400, 1, {1080, 2400}},        // 20:9: the design width, taller
        {1170, 2532, 1170 / 1080.0f, {1080, 2337.23f}},
        {1536, 2048, 2048 / 1920.0f, {1440, 1920}},  // 3:4: the design height, wider
    };
    for (const Case& c : cases) {
        const ScreenFit fit = ScreenFit::For(c.w, c.h);
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.w << "x" << c.h;
        ExpectNear(fit.size, c.size, "size");
        // The output's corners are the screen's: nothing is left over for bars.
        ExpectNear(fit.OutputToDesign({0, 0}), {0, c.size.y}, "top-left");
        ExpectNear(fit.OutputToDesign({static_cast<float>(c.w), static_cast<float>(c.h)}), {c.size.x, 0}, "bottom-right");
        ExpectNear(fit.DesignToOutput(fit.OutputToDesign({100, 200})), {100, 200}, "round trip");
    }
}

// A desktop window wider than a tablet keeps the portrait game at 3:4 in its
// middle; up to that width it fills the window as a phone's screen is filled.
TEST(ScreenFit, AWindowWiderThanTheWidestShapeShowsTheGameInItsMiddle) {
    const float widest = ScreenFit::DesktopWidestAspect;
    const ScreenFit landscape = ScreenFit::For(1200, 600, {}, widest);
    EXPECT_FLOAT_EQ(landscape.left, (1200 - 450) / 2.0f);
    EXPECT_FLOAT_EQ(landscape.scale, 600 / 1920.0f);
    ExpectNear(landscape.size, {1440, 1920}, "the game's screen is a tablet's");
    ExpectNear(landscape.OutputToDesign({375, 0}), {0, 1920}, "the game's top-left");
    ExpectNear(landscape.OutputToDesign({825, 600}), {1440, 0}, "the game's bottom-right");
    ExpectNear(landscape.DesignToOutput(landscape.OutputToDesign({500, 321})), {500, 321}, "round trip");
    EXPECT_LT(landscape.OutputToDesign({100, 300}).x, 0) << "a click on a side is off the game";
    for (const auto& [w, h] : {std::pair{1536, 2048}, std::pair{1080, 2400}, std::pair{900, 900}}) {
        const ScreenFit fit = ScreenFit::For(w, h, {}, widest);
        EXPECT_EQ(fit.left > 0, static_cast<float>(w) / h > widest) << w << "x" << h;
        if (fit.left == 0) EXPECT_EQ(fit, ScreenFit::For(w, h)) << "as without a limit";
    }
}

TEST(ScreenFit, SafeAreaIsTheScreenLessTheCutoutsInDesignPixels) {
    // A 20:9 phone at 1440 × 3200 (scale 4/3) with a 120 px camera cutout on top
    // and 60 px of rounded corners at the bottom.
    const ScreenFit fit = ScreenFit::For(1440, 3200, {0, 120, 0, 60});
    EXPECT_EQ(fit.safe, (Insets{0, 90, 0, 45}));
    const Rect safe = fit.SafeArea();
    EXPECT_FLOAT_EQ(safe.y, 45);
    EXPECT_FLOAT_EQ(safe.YMax(), 2400 - 90);
    EXPECT_FLOAT_EQ(safe.width, 1080);
    // Insets larger than half a side (a stale report while the screen turns) are
    // held to half, so the area never turns inside out.
    const ScreenFit odd = ScreenFit::For(1080, 1920, {-5, 5000, 0, 0});
    EXPECT_EQ(odd.safe, (Insets{0, 960, 0, 0}));
    EXPECT_GE(odd.SafeArea().height, 0);
    EXPECT_EQ(ScreenFit::For(0, 100).size, (Vector2{DesignWidth, DesignHeight}));
}

TEST(Camera, ATallerScreenShowsMoreWorldAtTheSamePixelsPerUnit) {
    Node node;
    auto& camera = node.AddComponent<Camera>();
    camera.SetOrthographicSize(12);  // 9.6 × 1.25, as the fit makes it for 20:9
    Screen::Set(ScreenFit::For(1080, 2400));
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 100);
    const Rect view = camera.ViewRect();
    EXPECT_FLOAT_EQ(view.width, 10.8f);
    EXPECT_FLOAT_EQ(view.height, 24);
    ExpectNear(camera.WorldToScreen({0, 0}), {540, 1200}, "centre");
    Screen::Set({});
}

}  // namespace
}  // namespace Korvath::Engine
