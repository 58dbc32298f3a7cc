#include "engine/app/Application.h"
#include "engine/render/GlobalLight.h"
#include "engine/render/SpriteRenderer.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <array>
#include <cstdio>
#include <filesystem>

namespace Korvath::Engine {
namespace {

// The whole path once: shell, offscreen GL, camera, light, screen fit, PNG.
TEST(Screenshot, OffscreenFrameHasTheSceneColours) {
    const Korvath::Testing::TempFolder folder("korvath-screenshot-test");
    const std::filesystem::path png = folder / "shot.png";
    ApplicationOptions options{.screenshotPath = png.string(), .screenshotAt = 0.1, .screenshotWidth = 108,
                               .screenshotHeight = 216,
                               .dataDir = (folder / "data").string(),
                               .assetsDir = KORVATH_SOURCE_DIR "/assets"};
    {
        Application app(options);
        ASSERT_EQ(app.Start(), 0);
        const Sprite solid{.rect = {0, 0, 100, 100}};
        // World: the left half of the view, red, under a light of 0.5.
        Node& left = app.WorldRoot().CreateChild("Left");
        left.SetLocalPosition({-2.7f, 0, 0});
        left.SetLocalScale({5.4f, 19.2f, 1});
        auto& red = left.AddComponent<SpriteRenderer>();
        red.SetSprite(solid);
        red.SetColor({1, 0, 0, 1});
        app.WorldRoot().CreateChild("Light").AddComponent<GlobalLight>().SetIntensity(0.5f);
        // Screen: the top-right quarter, blue, never lit (sprite units are design pixels here).
        Node& corner = app.ScreenRoot().CreateChild("Corner");
        corner.SetLocalPosition({810, 1440, 0});
        corner.SetLocalScale({540, 960, 1});
        auto& blue = corner.AddComponent<SpriteRenderer>();
        blue.SetSprite(solid);
        blue.SetColor({0, 0, 1, 1});
        EXPECT_EQ(app.Run(), 0);
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(std::pair(w, h), std::pair(108, 216));
    const auto at = [&](int x, int y) {
        const unsigned char* p = pixels + (static_cast<std::size_t>(y) * w + x) * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // 108 × 216 is taller than 9:16: a screen of 1080 × 2160 design pixels at 0.1,
    // no bars. The engine's camera keeps the whole design in sight, centred, and
    // shows the world beyond it above and below; the screen item keeps its place.
    for (const auto& [x, y] : {std::pair(20, 150), std::pair(50, 15)}) {
        const auto dimRed = at(x, y);
        EXPECT_NEAR(dimRed[0], 128, 2) << x << ", " << y;
        EXPECT_EQ(dimRed[1] + dimRed[2], 0) << x << ", " << y;
    }
    EXPECT_EQ(at(50, 5), (std::array<int, 3>{0, 0, 0})) << "the world above the design: clear colour";
    EXPECT_EQ(at(80, 40), (std::array<int, 3>{0, 0, 255})) << "screen item";
    EXPECT_EQ(at(80, 150), (std::array<int, 3>{0, 0, 0})) << "clear colour";
    stbi_image_free(pixels);
}

}  // namespace
}  // namespace Korvath::Engine
