/*
 * Estimates text size from character counts alone, using one width function for both the line
 * breaks and the widest line.
 */
#include "engine/text/MeasuringTextRenderer.h"

#include "engine/text/TextLayout.h"

#include <algorithm>

namespace Korvath::Engine {

// At font size 10, two Latin letters and one Chinese character measure (0.55 + 0.55 + 1) * 10 =
// 21. Empty text still counts as one line high.
Vector2 MeasuringTextRenderer::Measure(std::string_view utf8, const TextStyle& style, float maxWidth) {
    const auto widthOf = [&](std::string_view line) {
        float w = 0;
        for (std::size_t i = 0; i < line.size();) w += TextLayout::IsWide(TextLayout::NextCodePoint(line, i)) ? 1.0f : 0.55f;
        return w * style.fontSize;
    };
    const auto lines = TextLayout::BreakLines(utf8, maxWidth, widthOf);
    float width = 0;
    for (const auto& line : lines) width = std::max(width, widthOf(line));
    return {width, static_cast<float>(lines.size()) * style.fontSize * LineSpacing};
}

}  // namespace Korvath::Engine
