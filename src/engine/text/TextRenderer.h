// Lays out and draws UTF-8 text (Latin and Chinese on one line). World text
// meshes and UI texts both go through the current TextRenderer; headless runs
// install one that measures but emits nothing.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Affine2D.h"

#include <string_view>

namespace Korvath::Engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
    float fontSize = 36;  // in the units of the target rectangle's space, per line
    Color color = Color::White();
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    bool wrap = false;     // wrap at the rectangle's width
    bool bold = false;
    float outlineWidth = 0;  // same units as fontSize
    Color outlineColor = Color::Black();
};

class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    // Size of the laid-out text; maxWidth <= 0 means one line per '\n'.
    [[nodiscard]] virtual Vector2 Measure(std::string_view utf8, const TextStyle& style, float maxWidth) = 0;
    // Draws the text inside rect (local units, origin bottom-left of rect's space),
    // transformed by toSpace into the DrawList's space. Lit text is world text
    // (toSpace ends in world units, 100 design pixels each); unlit text is screen
    // text (toSpace ends in design pixels). Renderers size their glyphs by it.
    virtual void Draw(std::string_view utf8, const TextStyle& style, const Rect& rect, const Affine2D& toSpace,
                      const SortKey& key, bool lit, DrawList& list) = 0;

    [[nodiscard]] static TextRenderer& Current();
    static void SetCurrent(TextRenderer* renderer);  // nullptr restores the measuring-only one
};

}  // namespace Korvath::Engine
