/*
 * Tests line breaking and UTF-8 decoding, then the default text renderer, which measures but draws
 * nothing. The layout cases pass CodePoints as the measuring function, so a width is simply a
 * number of characters and the expected lines can be counted by hand.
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
    // Has no increment of its own: NextCodePoint moves i past what it read, on malformed bytes
    // too, or the loop would never end.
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
    // A width of 0 sets no limit, so only newlines break. In the bracket case at width 3, the
    // opening bracket would still fit after the first two characters but moves down with what it
    // encloses.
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
        {"well-known", 5, {"well-", "known"}},
        {"武馆（新）开张", 3, {"武馆", "（新）", "开张"}},  // brackets stay with what they hold
    };
    for (const Case& c : cases) EXPECT_EQ(TextLayout::BreakLines(c.text, c.width, CodePoints), c.lines) << c.text;
}

// Chinese punctuation that closes a phrase never begins a line: wherever the
// width falls, it stays with the character before it.
TEST(TextLayout, ALineNeverStartsWithClosingChinesePunctuation) {
    const std::string texts[] = {
        "学员在这里学习一气呵成的双重打击。存档损坏：已从上一个完好的存档恢复。",
        "雇一名接待员，多开一张前台。更快的接待员让学员更早登记！真的吗？是、的。",
        "金币不足，3分20秒后可购买。胜利！敌人全都被打下了塔。",
    };
    const std::string closing[] = {"，", "。", "、", "！", "？", "："};
    for (const std::string& text : texts) {
        // Starts at 2, the least that holds a character and the mark bound to it.
        for (float width = 2; width <= 12; ++width) {
            const auto lines = TextLayout::BreakLines(text, width, CodePoints);
            std::string joined;
            for (const std::string& line : lines) {
                joined += line;
                for (const std::string& mark : closing)
                    EXPECT_NE(line.rfind(mark, 0), 0u) << "width " << width << ": a line starts with " << mark << " in " << text;
            }
            // An exact match works because these texts have no spaces, which would vanish at a
            // break.
            EXPECT_EQ(joined, text) << "nothing lost at width " << width;
        }
    }
}

TEST(TextLayout, MalformedUtf8ReadsAsReplacementCharacters) {
    // The literal is split because b is a hex digit and would be read as part of the escape. The
    // cut-off three-byte sequence gives one replacement for its two bytes, and 0xFF, never valid
    // in UTF-8, gives another.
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
    // At width 12 the text breaks at the space into two lines of height 12 each.
    EXPECT_NEAR(current.Measure("ab 武", style, 12).y, 24, 1e-4);
    DrawList list;
    current.Draw("ab", style, {0, 0, 100, 20}, {}, {}, false, list);
    EXPECT_TRUE(list.Items().empty());
}

}  // namespace
}  // namespace Korvath::Engine
