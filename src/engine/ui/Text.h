// A UI text: a UTF-8 string drawn in its rectangle by the current TextRenderer.
// The framework's localization resolves terms and parameters and hands the
// finished string to SetText; this element only shows it.
#pragma once

#include "engine/text/TextRenderer.h"
#include "engine/ui/Graphic.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Korvath::Engine {

class Text : public Graphic {
public:
    Text() { SetRaycastTarget(false); }
    [[nodiscard]] const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    [[nodiscard]] const TextStyle& Style() const { return m_Style; }
    void SetStyle(const TextStyle& style) { m_Style = style; }
    // Size the text needs at this style and the player's text size (wrapping at
    // the rectangle's width when it wraps).
    [[nodiscard]] Vector2 PreferredSize() const;

    // The player's text size, a factor over every screen text's authored size
    // (1, 1.15, 1.3). A text grows by it as far as its rectangle has room and
    // never below its authored size, so a layout that holds at the authored
    // sizes holds at any factor.
    static void SetSizeScale(float scale);
    [[nodiscard]] static float SizeScale() { return s_SizeScale; }
    // The smallest size a text that does not fit its rectangle even at its
    // authored size may shrink to (0: never below the authored size). Set on
    // lines that show amounts, which grow past any width a layout could spare.
    [[nodiscard]] float MinFontSize() const { return m_MinFontSize; }
    void SetMinFontSize(float size) { m_MinFontSize = size; }
    // The font size the text is drawn at now.
    [[nodiscard]] float ShownFontSize() const;
    // Whether a text that needs `need` (as measured) fits `box` at `fontSize`:
    // its width, and its lines' height less the gap below the last line, which
    // holds no ink.
    [[nodiscard]] static bool Fits(Vector2 need, Vector2 box, float fontSize);

    // Fields: text, fontSize, minFontSize, color "#rrggbb[aa]", alignH ("Left"|"Center"|"Right"),
    // alignV ("Top"|"Middle"|"Bottom"), wrap, bold, outlineWidth, outlineColor, raycastTarget.
    void LoadFromJson(const nlohmann::json& json);

    void Emit(DrawList& list, const GraphicDrawContext& context) const override;

private:
    static inline float s_SizeScale = 1;
    // The last fit, kept while the text, its style, its rectangle and the factor stay.
    struct Fit {
        std::string text;
        TextStyle style;
        Vector2 box;
        float scale = 0;
        float floor = 0;
        float size = 0;
    };
    mutable Fit m_Fit;
    float m_MinFontSize = 0;

    std::string m_Text;
    TextStyle m_Style;
};

}  // namespace Korvath::Engine
