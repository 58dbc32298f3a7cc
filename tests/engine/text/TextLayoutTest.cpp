/*
 * Checks line breaking, UTF-8 decoding and text measuring without loading a font. The break tests
 * pass CodePoints as the width function, so a width limit is simply a number of characters.
 */
#include "engine/text/MeasuringTextRenderer.h"
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvath::Engine {
namespace {

// One unit per code point keeps the cases readable.
float CodePoints(std::string_view s) {
    float n = 0;
    // There is no increment because NextCodePoint moves i past what it read; the loop ends only if
    // it advances on malformed bytes too.
    for (std::size_t i = 0; i < s.size();) {
        (void)TextLayout::NextCodePoint(s, i);
        ++n;
    }
    return n;
}

TEST(TextLayout, BreaksBetweenWordsAndAroundChineseCharacters) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // Width 0 means no limit, yet line feeds still break. A line may fill the limit exactly: "one
    // two" is 7 wide.
    const std::vector<Case> cases = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 7, {"one two", "three"}},
        {"one  two", 3, {"one", "two"}},  // spaces at a break vanish
        {"a\n\nb", 0, {"a", "", "b"}},
        {"a\nb c", 1, {"a", "b", "c"}},
        {"武馆学员", 2, {"武馆", "学员"}},
        {"Lv 3 武馆", 5, {"Lv 3", "武馆"}},
        {"extraordinary x", 5, {"extraordinary", "x"}},  // a long word keeps its own line
        {"", 5, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextLayout::BreakLines(c.text, c.width, CodePoints), c.lines) << c.text;
}

TEST(TextLayout, MalformedUtf8ReadsAsReplacementCharacters) {
    // The literal is split because the b would otherwise be read as another hex digit of \xAD. E6
    // AD is a three-byte sequence cut short and yields one replacement; FF can never start a
    // character and yields another.
    const std::string bad = "a\xE6\xAD" "b\xFF";
    std::vector<char32_t> cps;
    for (std::size_t i = 0; i < bad.size();) cps.push_back(TextLayout::NextCodePoint(bad, i));
    EXPECT_EQ(cps, (std::vector<char32_t>{U'a', U'\uFFFD', U'b', U'\uFFFD'}));
}

TEST(TextRenderer, DefaultMeasuresWithoutDrawing) {
    TextRenderer& current = TextRenderer::Current();
    const TextStyle style{.fontSize = 10};
    const Vector2 size = current.Measure("ab武", style, 0);
    EXPECT_NEAR(size.x, 21, 1e-4);
    EXPECT_NEAR(size.y, 12, 1e-4);
    // A limit of 12 forces two lines of height 12 each.
    EXPECT_NEAR(current.Measure("ab 武", style, 12).y, 24, 1e-4);
    DrawList list;
    current.Draw("ab", style, {0, 0, 100, 20}, {}, {}, false, list);
    EXPECT_TRUE(list.Items().empty());
}

}  // namespace
}  // namespace Korvath::Engine
