// The TextRenderer of headless runs and tests: approximate metrics (a wide CJK
// character is one font size across, anything else 0.55 of it; lines are 1.2
// font sizes apart) with the same line breaking as the real one; draws nothing.
#pragma once

#include "engine/text/TextRenderer.h"

namespace Korvath::Engine {

class MeasuringTextRenderer final : public TextRenderer {
public:
    static constexpr float LineSpacing = 1.2f;
    [[nodiscard]] Vector2 Measure(std::string_view utf8, const TextStyle& style, float maxWidth) override;
    void Draw(std::string_view, const TextStyle&, const Rect&, const Affine2D&, const SortKey&, bool,
              DrawList&) override {}
};

}  // namespace Korvath::Engine
