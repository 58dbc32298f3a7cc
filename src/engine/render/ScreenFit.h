// How an output of any shape shows the 1080 × 1920 design, with nothing
// letterboxed: a screen taller than 9:16 keeps the design width and is taller in
// design pixels, a wider one keeps the design height and is wider. The scale is
// uniform, so a design pixel stays square. The safe area is what a notch, a
// punch-hole camera or rounded corners leave of the screen; screens keep their
// buttons and texts inside it and let backdrops run to the real edges.
//
// Output pixels have their origin top-left with y down (as windows and touches
// report them); design pixels bottom-left with y up.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace Korvath::Engine {

// Pixels taken from each edge.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const Insets&) const = default;
};

struct ScreenFit {
    // The widest a portrait game is shown on a desktop: a window wider than a 3:4
    // tablet keeps the game at 3:4 in its middle, and the sides are dressed. A
    // phone is held upright (the app is locked to portrait), so it never needs it.
    static constexpr float DesktopWidestAspect = 3.0f / 4.0f;

    float scale = 1;                        // output pixels per design pixel
    Vector2 size{DesignWidth, DesignHeight}; // the game's screen, design pixels
    Insets safe;                            // design pixels
    float left = 0;                         // output pixels left of the game's screen (and as many right of it)

    // An output of zero or negative size fits as the design itself. Insets are
    // output pixels, clamped so that the safe area never turns inside out.
    // widestAspect: the widest width / height the game takes (0: any), the rest
    // of a wider output is left to both sides.
    [[nodiscard]] static ScreenFit For(int outputWidth, int outputHeight, Insets safeOutputPixels = {}, float widestAspect = 0);

    [[nodiscard]] Vector2 OutputToDesign(Vector2 output) const {
        return {(output.x - left) / scale, size.y - output.y / scale};
    }
    [[nodiscard]] Vector2 DesignToOutput(Vector2 design) const {
        return {design.x * scale + left, (size.y - design.y) * scale};
    }
    // The safe area in design pixels.
    [[nodiscard]] Rect SafeArea() const {
        return {safe.left, safe.bottom, size.x - safe.left - safe.right, size.y - safe.top - safe.bottom};
    }
    bool operator==(const ScreenFit&) const = default;
};

// The screen the game is shown on now: set by the application when it opens its
// output and when the output changes shape; read by the camera (how much of the
// world a view shows) and the UI (where the edges and the safe area are).
class Screen {
public:
    [[nodiscard]] static const ScreenFit& Current() { return s_Current; }
    [[nodiscard]] static Vector2 Size() { return s_Current.size; }
    static void Set(const ScreenFit& fit) { s_Current = fit; }

private:
    static inline ScreenFit s_Current;
};

}  // namespace Korvath::Engine
