/*
 * Checks what a text component hands to the renderer and which font size it settles on. A fake
 * renderer with simple metrics is installed as the current one, so expected sizes can be worked
 * out by hand. One test sends a label through the canvas's draw pass and reads the recorded style
 * and draw item; the other loads one label again and again with different limits.
 */
#include "engine/ui/Text.h"

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Korvath::Engine;

namespace {

// Records what it is asked to draw, one item per text.
struct RecordingText : TextRenderer {
    std::vector<std::string> drawn;
    std::vector<TextStyle> styles;
    // Starts below zero, so a width that was never passed cannot be taken for a real one.
    float lastMaxWidth = -1;
    Vector2 Measure(std::string_view utf8, const TextStyle& style, float maxWidth) override {
        lastMaxWidth = maxWidth;
        // Half a font size for each byte, always on one line whatever maxWidth says. Bytes equal
        // characters only for ASCII, so the tests keep to that.
        return {style.fontSize * 0.5f * static_cast<float>(utf8.size()), style.fontSize};
    }
    void Draw(std::string_view utf8, const TextStyle& style, const Rect& rect, const Affine2D& toSpace,
              const SortKey& key, bool lit, DrawList& list) override {
        drawn.emplace_back(utf8);
        styles.push_back(style);
        // Only the first vertex gets a place and a colour; one quad is enough to inspect the key,
        // the clip and the lit flag.
        list.AddQuad(key, 0, {Vertex{toSpace.Apply({rect.x, rect.y}), style.color, {}}, Vertex{}, Vertex{}, Vertex{}},
                     lit);
    }
};

// The current renderer is global. The destructor sets it to null and not back to an earlier one,
// so two of these must not be nested.
struct InstalledText : RecordingText {
    InstalledText() { TextRenderer::SetCurrent(this); }
    ~InstalledText() { TextRenderer::SetCurrent(nullptr); }
};

}  // namespace

TEST(UiText, DrawsTheStringTheLocalizationSetInsideItsPanel) {
    InstalledText renderer;
    auto canvas = UiTest::MakeScreenCanvas(3);
    Node& viewport = UiTest::AddBox(*canvas, "Viewport", {100, 100, 300, 200});
    viewport.AddComponent<RectMask>();
    viewport.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Node& label = viewport.CreateChild("TxtCoin");
    label.AddComponent<RectTransform>().SetSizeDelta({200, 60});
    auto& text = label.AddComponent<Text>();
    text.LoadFromJson(nlohmann::json::parse(R"({"fontSize": 48, "color": "#ff0000", "alignH": "Left", "wrap": true})"));
    // This tints the authored colour and does not replace it: green stays 0 from the red in the
    // JSON, and alpha becomes 1 × 0.8 × 0.5 = 0.4 with the group's share.
    text.SetColor({1, 1, 1, 0.8f});
    text.SetText("1.5k");

    DrawList list;
    canvas->GetComponent<Canvas>()->CollectDraw(list);
    ASSERT_EQ(renderer.drawn, std::vector<std::string>{"1.5k"});
    const TextStyle& style = renderer.styles[0];
    EXPECT_EQ(style.fontSize, 48);
    EXPECT_EQ(style.alignH, TextAlignH::Left);
    EXPECT_FLOAT_EQ(style.color.r, 1);
    EXPECT_FLOAT_EQ(style.color.g, 0);
    EXPECT_FLOAT_EQ(style.color.a, 0.4f) << "own alpha times the group's";
    ASSERT_EQ(list.Items().size(), 2u);  // the viewport's image, then the text
    EXPECT_EQ(list.Items()[1].clip, (Rect{100, 100, 300, 200}));
    EXPECT_EQ(list.Items()[1].key.order, 3);
    EXPECT_FALSE(list.Items()[1].lit);
    EXPECT_FALSE(text.RaycastTarget()) << "labels do not swallow taps meant for their buttons";

    // Four characters at half of 48 make 96, and one line is 48 high.
    EXPECT_EQ(text.PreferredSize(), (Vector2{96, 48}));
    EXPECT_FLOAT_EQ(renderer.lastMaxWidth, 200) << "a wrapping text measures at its width";
    text.SetText("");
    list.Clear();
    canvas->GetComponent<Canvas>()->CollectDraw(list);
    // The count stays at 1 from the first pass, so the renderer is not even called for an empty
    // string.
    EXPECT_EQ(renderer.drawn.size(), 1u) << "an empty text draws nothing";
}

// A text grows with the player's text size as far as its box has room; one too
// long for its box even at its authored size shrinks only when it names a
// smallest size, and never below it.
TEST(UiText, ShrinksToItsBoxOnlyDownToItsSmallestSize) {
    InstalledText renderer;  // half the font size a character, one font size a line
    auto canvas = UiTest::MakeScreenCanvas(1);
    Node& label = UiTest::AddBox(*canvas, "TxtDetail", {0, 0, 200, 60});
    auto& text = label.AddComponent<Text>();
    constexpr float Widest = 200.5f;  // the box, and the half pixel a fit allows
    struct Case {
        const char* what;
        const char* shown;
        float scale, minFontSize, expected;
    };
    // Twelve characters at 40 need 240 px and fit at 200.5 / 6 ≈ 33.4, which is allowed by a
    // smallest size of 30 but not by 36. Eight characters at 1.3 × 40 = 52 need 208 px, so they
    // grow only to 200.5 / 4 ≈ 50.1.
    const Case cases[] = {
        {"fits as authored", "1234567890", 1, 30, 40},
        {"grows as far as there is room", "12345678", 1.3f, 30, Widest / 4},
        {"too long, no smallest size: stays authored", "123456789012", 1, 0, 40},
        {"too long: shrinks until it fits", "123456789012", 1, 30, Widest / 6},
        {"too long at a larger text size too", "123456789012", 1.3f, 30, Widest / 6},
        {"too long even at the smallest size: stays there", "123456789012", 1, 36, 36},
        {"a smallest size above the authored one is the authored one", "123456789012", 1, 60, 40},
    };
    for (const Case& c : cases) {
        // The scale is static and applies to each text, so it is put back to 1 after the loop.
        // EXPECT does not leave the test on failure, so that line is still reached.
        Text::SetSizeScale(c.scale);
        text.LoadFromJson(nlohmann::json{{"fontSize", 40}, {"minFontSize", c.minFontSize}});
        text.SetText(c.shown);
        EXPECT_NEAR(text.ShownFontSize(), c.expected, 0.1f) << c.what;
    }
    Text::SetSizeScale(1);
}
