#include "engine/render/ScreenFit.h"

#include <algorithm>

namespace Korvath::Engine {

ScreenFit ScreenFit::For(int outputWidth, int outputHeight, Insets safeOutputPixels, float widestAspect) {
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    const float h = static_cast<float>(outputHeight);
    float w = static_cast<float>(outputWidth);
    const float design = static_cast<float>(DesignWidth) / DesignHeight;
    ScreenFit fit;
    if (widestAspect > 0 && w / h > widestAspect) {
        fit.left = (w - h * widestAspect) / 2;
        w = h * widestAspect;
    }
    fit.scale = w / h < design ? w / DesignWidth : h / DesignHeight;
    fit.size = {w / fit.scale, h / fit.scale};
    // Insets from a platform can be stale for a moment while the screen turns;
    // half of each side at most keeps a usable, right-way-round area.
    auto inset = [&](float pixels, float side) { return std::clamp(pixels, 0.0f, side / 2) / fit.scale; };
    fit.safe = {inset(safeOutputPixels.left, w), inset(safeOutputPixels.top, h), inset(safeOutputPixels.right, w),
                inset(safeOutputPixels.bottom, h)};
    return fit;
}

}  // namespace Korvath::Engine
