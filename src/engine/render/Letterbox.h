// Fits the 1080 × 1920 design into an output of any size: uniform scale, centred,
// bars on the long sides. Output pixels have their origin top-left with y down
// (as windows and touches report them); design pixels bottom-left with y up.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

#include <algorithm>

namespace Korvath::Engine {

struct Letterbox {
    float scale = 1;
    float offsetX = 0, offsetY = 0;  // top-left corner of the design area, output pixels

    [[nodiscard]] static Letterbox Fit(int outputWidth, int outputHeight) {
        const float s = std::min(static_cast<float>(outputWidth) / DesignWidth,
                                 static_cast<float>(outputHeight) / DesignHeight);
        return {s, (static_cast<float>(outputWidth) - DesignWidth * s) / 2,
                (static_cast<float>(outputHeight) - DesignHeight * s) / 2};
    }
    [[nodiscard]] Vector2 OutputToDesign(Vector2 output) const {
        return {(output.x - offsetX) / scale, DesignHeight - (output.y - offsetY) / scale};
    }
    [[nodiscard]] Vector2 DesignToOutput(Vector2 design) const {
        return {offsetX + design.x * scale, offsetY + (DesignHeight - design.y) * scale};
    }
};

}  // namespace Korvath::Engine
