/*
 * Feeds hand-written JSON to ParseAtlasManifest and checks the sprites it returns and the errors
 * it throws. One helper wraps sprite entries in a fixed sheet, so a case spells out just the part
 * it is about. Good input is compared field by field, defaults included. Bad input must raise an
 * AssetError whose text carries both the file label passed in and a phrase naming the fault.
 */
#include "engine/assets/AtlasManifest.h"

#include "engine/assets/AssetError.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvath::Engine {
namespace {

// The sheet is 128 by 64, which is what the bounds cases are measured against. The argument is
// pasted between the brackets as it is, so several entries need their own commas and it may be
// broken on purpose.
std::string Manifest(const std::string& sprites) {
    return R"({"name": "UI", "texture": "UI.png", "width": 128, "height": 64, "sprites": [)" + sprites + "]}";
}

TEST(AtlasManifest, ReadsSpritesWithDefaults) {
    const AtlasManifest manifest = ParseAtlasManifest(
        Manifest(R"({"name": "Panel", "x": 1, "y": 2, "w": 40, "h": 30, "pivot": [0.5, 0], "border": [8, 6, 4, 2]},
                    {"name": "Coin", "x": 60, "y": 0, "w": 68, "h": 64})"),
        "UI.json");
    EXPECT_EQ(manifest.name, "UI");
    EXPECT_EQ(manifest.texture, "UI.png");
    ASSERT_EQ(manifest.sprites.size(), 2u);
    const Sprite& panel = manifest.sprites[0];
    EXPECT_EQ(panel.rect, (Rect{1, 2, 40, 30}));
    EXPECT_EQ(panel.pivot, (Vector2{0.5f, 0}));
    // The array [8, 6, 4, 2] runs left, bottom, right, top; four different numbers make a swapped
    // pair show.
    EXPECT_EQ(panel.borderLeft, 8);
    EXPECT_EQ(panel.borderBottom, 6);
    EXPECT_EQ(panel.borderRight, 4);
    EXPECT_EQ(panel.borderTop, 2);
    EXPECT_EQ(panel.textureWidth, 128);
    // Coin gives neither pivot nor border. It also ends flush with the sheet, 60 + 68 = 128, which
    // must still count as inside.
    const Sprite& coin = manifest.sprites[1];
    EXPECT_EQ(coin.pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_FALSE(coin.HasBorder());
    EXPECT_EQ(coin.pixelsPerUnit, 100);
}

TEST(AtlasManifest, MalformedManifestNamesFileAndEntry) {
    const std::string good = R"({"name": "A", "x": 0, "y": 0, "w": 4, "h": 4})";
    struct Case {
        std::string text;
        std::string expected;
    };
    // Sprite numbers in the messages count from 0. C fails because 100 + 40 = 140 passes the width
    // of 128, and E because its left and right borders add up to 6 in a sprite 4 wide.
    const Case cases[] = {
        {"{\"name\": \"UI\",", "not valid JSON"},
        {R"({"name": "UI", "width": 8, "height": 8, "sprites": []})", "has no 'texture'"},
        {R"({"name": "UI", "texture": "../UI.png", "width": 8, "height": 8, "sprites": []})", "file name beside"},
        {R"({"name": "UI", "texture": "UI.png", "width": 0, "height": 8, "sprites": []})", "'width'"},
        {Manifest(good + R"(, {"name": "B", "x": 0, "y": 0, "h": 4})"), "sprite 1 ('B') has no 'w'"},
        {Manifest(good + "," + good), "sprite 1 ('A') repeats"},
        {Manifest(R"({"name": "C", "x": 100, "y": 0, "w": 40, "h": 4})"), "sprite 0 ('C') lies outside"},
        {Manifest(R"({"name": "D", "x": 0, "y": 0, "w": 4, "h": 4, "border": [1, -1, 0, 0]})"), "negative"},
        {Manifest(R"({"name": "E", "x": 0, "y": 0, "w": 4, "h": 4, "border": [3, 0, 3, 0]})"), "wider than"},
        {Manifest(R"({"name": "F", "x": 0, "y": 0, "w": 4, "h": 4, "pivot": [0.5]})"), "'pivot' must be"},
        {Manifest(R"({"name": "G", "x": 0.5, "y": 0, "w": 4, "h": 4})"), "'x' must be a whole number"},
        {Manifest(R"(3)"), "sprite 0 is not an object"},
    };
    for (const Case& c : cases) {
        try {
            (void)ParseAtlasManifest(c.text, "Gen/UI.json");
            // Reached only when nothing was thrown; an exception of another type is not caught
            // here and fails the test.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const AssetError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Gen/UI.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace Korvath::Engine
