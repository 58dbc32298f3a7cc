// Runs the atlas build tool (korvath-atlas) on small fixture folders.
#include "engine/assets/AssetError.h"
#include "engine/assets/AtlasManifest.h"
#include "engine/assets/PngImage.h"

#include "AssetTestFiles.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace Korvath::Engine {
namespace {

using Testing::TempFolder;
using Testing::WriteFile;

// Wraps a body in a complete SVG file whose viewBox matches its pixel size, so one unit in the
// body is one pixel. The attributes go into the root tag as they are. Each file starts with an XML
// declaration and a comment holding tag-like text, which the tool has to pass over to reach the
// root.
std::string Svg(int width, int height, const std::string& attributes, const std::string& body) {
    return fmt::format(R"(<?xml version="1.0"?>
<!-- a <comment> first -->
<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}" {2}>{3}</svg>)",
                       width, height, attributes, body);
}

// A file that can't be opened gives an empty string, not an error.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets its own temporary folder, with sources under art/Fix and results under out. The
// tool is given only these two paths, so the name Fix of the sheet and manifest comes from the
// source folder.
class AtlasToolTest : public ::testing::Test {
protected:
    // Packs folder art/Fix into out/; returns the exit status and keeps stderr.
    int Pack() {
        // The quotes keep a path with spaces in one piece. Stderr goes through a file because
        // std::system hands back only a status.
        const std::string command =
            fmt::format("'{}/tools/atlas/korvath-atlas' '{}' '{}' >/dev/null 2>'{}'", KORVATH_BINARY_DIR,
                        (m_Folder.Path() / "art/Fix").string(), Out().string(), (m_Folder.Path() / "err").string());
        const int status = std::system(command.c_str());
        m_Errors = ReadText(m_Folder.Path() / "err");
        return status;
    }
    [[nodiscard]] std::filesystem::path Art() const { return m_Folder.Path() / "art/Fix"; }
    [[nodiscard]] std::filesystem::path Out() const { return m_Folder.Path() / "out"; }
    // Parses whatever is on disk now; after a failed Pack that is the result of an earlier run.
    [[nodiscard]] AtlasManifest Manifest() const {
        return ParseAtlasManifest(ReadText(Out() / "Fix.json"), (Out() / "Fix.json").string());
    }

    TempFolder m_Folder;
    std::string m_Errors;
};

TEST_F(AtlasToolTest, PacksWithMetadataPaddingAndStraightAlpha) {
    // Four different border numbers show up any mix-up of their order, which is left, bottom,
    // right, top. The half-transparent red tells the alpha kinds apart: premultiplied, its red
    // would be about 128 and not 255.
    WriteFile(Art() / "Panel.svg",
              Svg(40, 30, R"(data-pivot="0.25 0" data-border="8 6 4 2")",
                  R"(<rect width="40" height="30" fill="#ff0000" fill-opacity="0.5"/>)"));
    WriteFile(Art() / "sub/deeper/Dot.svg", Svg(10, 10, "", R"(<circle cx="5" cy="5" r="5" fill="#00f"/>)"));
    // The sizes run from 8 x 60 to 71 x 15, tall to wide. With Panel and Dot they make the 12
    // sprites expected below.
    for (int i = 0; i < 10; ++i) {
        const int w = 8 + i * 7, h = 60 - i * 5;
        WriteFile(Art() / fmt::format("R{}.svg", i), Svg(w, h, "", fmt::format(R"(<rect width="{}" height="{}"/>)", w, h)));
    }
    ASSERT_EQ(Pack(), 0) << m_Errors;
    const AtlasManifest manifest = Manifest();
    EXPECT_EQ(manifest.name, "Fix");
    ASSERT_EQ(manifest.sprites.size(), 12u);
    // Clearing the lowest set bit of a power of two leaves 0: 256 & 255 is 0, while 320 & 319 is
    // 256. The height only has to be a multiple of 4.
    EXPECT_EQ(manifest.width & (manifest.width - 1), 0);
    EXPECT_EQ(manifest.height % 4, 0);
    int lowest = 0;  // the sheet ends below the lowest cell, not at the next power of two
    for (const Sprite& s : manifest.sprites) lowest = std::max(lowest, static_cast<int>(s.rect.YMax()) + 1);
    // Rounding up to a multiple of 4 adds at most 3 rows: a lowest of 61 allows a height of 64,
    // and 65 is greater.
    EXPECT_GT(lowest + 4, manifest.height);

    const Sprite* panel = nullptr;
    for (const Sprite& s : manifest.sprites) {
        if (s.name == "Panel") panel = &s;
        if (s.name == "Dot") {
            EXPECT_EQ(s.pivot, (Vector2{0.5f, 0.5f}));
        }
        // One pixel of extrusion must fit inside the sheet; cells keep 2 px clear between them.
        EXPECT_GE(s.rect.x, 1);
        EXPECT_GE(s.rect.y, 1);
        EXPECT_LE(s.rect.XMax() + 1, manifest.width);
        EXPECT_LE(s.rect.YMax() + 1, manifest.height);
        for (const Sprite& t : manifest.sprites) {
            if (&s == &t) continue;
            // The 4 is one extruded pixel from each sprite plus the 2 clear ones. A sprite ending
            // at 41 extrudes into 41, leaves 42 and 43 clear, and its neighbour extrudes into 44
            // and starts at 45. A gap along one axis is enough.
            const bool apart = s.rect.XMax() + 4 <= t.rect.x || t.rect.XMax() + 4 <= s.rect.x ||
                               s.rect.YMax() + 4 <= t.rect.y || t.rect.YMax() + 4 <= s.rect.y;
            EXPECT_TRUE(apart) << s.name << " and " << t.name << " are closer than extrusion and padding";
        }
    }
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rect.width, 40);
    EXPECT_EQ(panel->rect.height, 30);
    EXPECT_EQ(panel->pivot, (Vector2{0.25f, 0}));
    EXPECT_EQ(panel->borderLeft, 8);
    EXPECT_EQ(panel->borderBottom, 6);
    EXPECT_EQ(panel->borderRight, 4);
    EXPECT_EQ(panel->borderTop, 2);

    const PngImage image = LoadPngImage(Out() / "Fix.png");
    ASSERT_EQ(image.width, manifest.width);
    const auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    const int x = static_cast<int>(panel->rect.x), y = static_cast<int>(panel->rect.y);
    const auto inside = pixel(x + 20, y + 15);
    EXPECT_EQ(inside[0], 255) << "colour must be un-premultiplied";
    EXPECT_EQ(inside[1], 0);
    // Half of 255 is 127.5, which may round either way.
    EXPECT_NEAR(inside[3], 128, 1);
    EXPECT_EQ(pixel(x - 1, y + 15), pixel(x, y + 15)) << "left edge extruded";
    EXPECT_EQ(pixel(x + 39 + 1, y + 29 + 1), pixel(x + 39, y + 29)) << "corner extruded";
    EXPECT_EQ(pixel(x - 2, y + 15)[3], 0) << "padding stays clear";
}

TEST_F(AtlasToolTest, RejectsBadSourcesAndKeepsThePreviousAtlas) {
    WriteFile(Art() / "a/Coin.svg", Svg(8, 8, "", ""));
    // This good run makes the one-sprite atlas that has to outlast every failure below.
    ASSERT_EQ(Pack(), 0) << m_Errors;

    struct Case {
        std::filesystem::path file;
        std::string text;
        std::vector<std::string> expected;
    };
    // The first source is valid by itself and fails only because its name is taken in another
    // folder, so the message must give both paths. The width of 4097 is one past the limit.
    const Case cases[] = {
        {"b/Coin.svg", Svg(8, 8, "", ""), {"\"Coin\"", "a/Coin.svg", "b/Coin.svg"}},
        {"Bad.svg", Svg(8, 8, R"(data-pivot="0.5")", ""), {"Bad.svg", "data-pivot"}},
        {"Bad.svg", Svg(8, 8, R"(data-border="1 2 x 4")", ""), {"Bad.svg", "data-border"}},
        {"Bad.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect", {"Bad.svg"}},
        {"Bad.svg", Svg(4097, 8, "", ""), {"Bad.svg", "larger than 4096"}},
        {"Bad.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"/>)", {"Bad.svg", "width and height"}},
    };
    for (const Case& c : cases) {
        WriteFile(Art() / c.file, c.text);
        EXPECT_NE(Pack(), 0) << c.text;
        for (const std::string& part : c.expected) EXPECT_NE(m_Errors.find(part), std::string::npos) << m_Errors;
        // Without this the next case could fail because of this file and not its own.
        std::filesystem::remove(Art() / c.file);
    }
    // After all the failed runs the manifest must still list the first sprite alone.
    const AtlasManifest kept = Manifest();
    ASSERT_EQ(kept.sprites.size(), 1u);
    EXPECT_EQ(kept.sprites[0].name, "Coin");
}

}  // namespace
}  // namespace Korvath::Engine
