// --startup-report names the first frame that shows the game's scene: the frame
// after the game says its scene is in, or, while a start-up cover hides the whole
// scene, the first frame drawn as that cover begins to fade.
#include "engine/app/Application.h"
#include "engine/render/SpriteRenderer.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Korvath::Engine {
namespace {

struct Case {
    const char* name;
    bool covered;          // a cover goes up with the scene
    int fadeFrom;          // the frame at which the cover starts to fade (0: never, until lifted)
    int liftAt;            // the frame at which it is taken away (0: never)
    std::uint64_t reported;
};

TEST(StartupReport, NamesTheFirstFrameThatShowsTheScene) {
    constexpr int SceneIn = 3;
    const Case cases[] = {
        {"no cover", false, 0, 0, SceneIn},
        {"a cover that fades", true, 7, 0, 7},
        {"a cover lifted at once", true, 0, 9, 9},
    };
    for (const Case& c : cases) {
        const Korvath::Testing::TempFolder folder("korvath-startup-report");
        // Two seconds of play end a run that never reports.
        ApplicationOptions options{.headless = true, .seconds = 2.0, .dataDir = (folder / "data").string(), .startupReport = true,
                                   .assetsDir = KORVATH_SOURCE_DIR "/assets"};
        Application app(options);
        ASSERT_EQ(app.Start(), 0) << c.name;
        const Subscription script = app.Loop().Add(FramePhase::LateUpdate, [&](float, float) {
            const std::uint64_t frame = app.Loop().Clock().FrameCount();
            if (frame == SceneIn) {
                if (c.covered) app.Renderer().SetCover(std::make_unique<Node>("Splash"));
                app.EndStartup();
            }
            if (c.fadeFrom != 0 && frame == static_cast<std::uint64_t>(c.fadeFrom)) app.Renderer().SetCoverAlpha(0.9f);
            if (c.liftAt != 0 && frame == static_cast<std::uint64_t>(c.liftAt)) app.Renderer().ClearCover();
        });
        testing::internal::CaptureStdout();
        EXPECT_EQ(app.Run(), 0) << c.name;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("\"frames\": " + std::to_string(c.reported) + "}"), std::string::npos) << c.name << ": " << out;
    }
}

// Only the unpaced start-up of Run leaves frames undrawn: every frame a caller
// ticks itself in a window (a benchmark, a tool) is drawn, however fast they come.
TEST(StartupReport, FramesTickedOutsideRunAreAllDrawn) {
    const Korvath::Testing::TempFolder folder("korvath-startup-draws");
    ApplicationOptions options{.dataDir = (folder / "data").string(), .assetsDir = KORVATH_SOURCE_DIR "/assets"};
    Application app(options);
    ASSERT_EQ(app.Start(), 0);
    for (int frame = 0; frame < 4; ++frame) {
        // One more sprite each frame: a drawn frame counts it.
        Node& node = app.WorldRoot().CreateChild("Sprite");
        node.AddComponent<SpriteRenderer>().SetSprite(
            Sprite{.texture = 1, .textureWidth = 10, .textureHeight = 10, .rect = {0, 0, 10, 10}});
        app.Loop().Tick(Application::FrameSeconds);
        EXPECT_EQ(app.Renderer().Stats().items, static_cast<std::size_t>(frame) + 1) << "frame " << frame;
    }
}

}  // namespace
}  // namespace Korvath::Engine
