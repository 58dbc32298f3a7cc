/*
 * Chooses the font size a string is shown at, then measures and draws it through the current
 * TextRenderer. Emit asks ShownFontSize on each draw; that searches for a size Fits accepts and
 * stores the answer in m_Fit, so an unchanged text is not measured again. The size scale is shared
 * by every text, and a change to it needs no notification because m_Fit records the scale it was
 * made for.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

#include "engine/ui/UiJson.h"

#include <algorithm>

namespace Korvath::Engine {

namespace {

// Compares the style fields a stored fit depends on. Colours and alignment are left out, so
// changing them keeps the fit; a new field that alters measured size must be added here.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.wrap == b.wrap && a.bold == b.bold && a.outlineWidth == b.outlineWidth;
}

}  // namespace

// The lower bound keeps font sizes from reaching zero or below: a factor of 0 becomes 0.1.
void Text::SetSizeScale(float scale) { s_SizeScale = std::max(scale, 0.1f); }

bool Text::Fits(Vector2 need, Vector2 box, float fontSize) {
    constexpr float LineGap = 0.2f;  // of the font size, below a line's descenders
    constexpr float Slack = 0.5f;
    // At font size 20 a measured height of 54 counts as 50, so it fits a box 50 high.
    return need.x <= box.x + Slack && need.y - LineGap * fontSize <= box.y + Slack;
}

Vector2 Text::PreferredSize() const {
    TextStyle style = m_Style;
    style.fontSize *= s_SizeScale;
    return TextRenderer::Current().Measure(m_Text, style, style.wrap ? GetRectTransform().GetRect().width : 0);
}

float Text::ShownFontSize() const {
    const float authored = m_Style.fontSize;
    // A minimum above the authored size is capped to it, so the floor never exceeds the authored
    // size.
    const float floor = m_MinFontSize > 0 ? std::min(m_MinFontSize, authored) : authored;
    // Nothing to search when the text may neither grow nor shrink to fit: authored 20 at scale 0.8
    // gives 16 unmeasured.
    if ((s_SizeScale <= 1 && floor >= authored) || m_Text.empty()) return authored * std::min(s_SizeScale, 1.0f);
    const Rect& rect = GetRectTransform().GetRect();
    const Vector2 box{rect.width, rect.height};
    if (m_Fit.scale == s_SizeScale && m_Fit.box.x == box.x && m_Fit.box.y == box.y && m_Fit.text == m_Text && SameStyle(m_Fit.style, m_Style) &&
        m_Fit.floor == floor)
        return m_Fit.size;
    TextRenderer& renderer = TextRenderer::Current();
    const auto fits = [&](float size) {
        TextStyle style = m_Style;
        style.fontSize = size;
        return Fits(renderer.Measure(m_Text, style, style.wrap ? box.x : 0), box, size);
    };
    // Authored 20 at scale 1.3 gives full 26 and largest 20; at 0.8, full 20 and largest 16.
    const float full = authored * std::max(s_SizeScale, 1.0f);
    const float largest = authored * std::min(s_SizeScale, 1.0f);
    float shown = largest;
    if (s_SizeScale > 1 && fits(full)) {
        shown = full;
    } else if (s_SizeScale > 1 && fits(authored)) {
        // The largest size between the authored and the full one that fits, to a fraction of a pixel.
        float low = authored, high = full;
        // The low end always fits, so the result does too; six halvings narrow 20 to 26 down to
        // about 0.09.
        for (int i = 0; i < 6; ++i) {
            const float mid = (low + high) / 2;
            (fits(mid) ? low : high) = mid;
        }
        shown = low;
    } else if (floor < largest && !fits(largest)) {
        // Too long even at the authored size: as large as fits, down to the floor
        // (a text that does not fit even there stays at the floor).
        float low = floor, high = largest;
        for (int i = 0; i < 8; ++i) {
            const float mid = (low + high) / 2;
            (fits(mid) ? low : high) = mid;
        }
        shown = low;
    }
    // The order must match Fit's members; the last three are all floats, so a swap would still
    // compile.
    m_Fit = {m_Text, m_Style, box, s_SizeScale, floor, shown};
    return shown;
}

void Text::Emit(DrawList& list, const GraphicDrawContext& context) const {
    if (m_Text.empty()) return;
    // The element's colour tints the style's, as an image's tints its sprite.
    TextStyle style = m_Style;
    style.fontSize = ShownFontSize();
    style.color = style.color * context.color;
    // The outline keeps its own hue and only fades with the element.
    style.outlineColor.a *= context.color.a;
    const std::size_t first = list.Items().size();
    TextRenderer::Current().Draw(m_Text, style, GetRectTransform().GetRect(), context.toSpace, context.key, context.lit,
                                 list);
    // Draw is not given the clip, so it is set afterwards on just the items this text added.
    for (std::size_t i = first; i < list.Items().size(); ++i) list.Items()[i].clip = context.clip;
}

void Text::LoadFromJson(const nlohmann::json& json) {
    // Fields are read into copies and assigned together at the end, so a read that throws leaves
    // the element unchanged.
    std::string text = m_Text;
    TextStyle style = m_Style;
    bool raycastTarget = RaycastTarget();
    UiJson::Read(json, "Text", "text", text);
    UiJson::Read(json, "Text", "fontSize", style.fontSize);
    float minFontSize = m_MinFontSize;
    UiJson::Read(json, "Text", "minFontSize", minFontSize);
    UiJson::ReadColor(json, "Text", "color", style.color);
    UiJson::ReadEnum(json, "Text", "alignH", style.alignH,
                     {{"Left", TextAlignH::Left}, {"Center", TextAlignH::Center}, {"Right", TextAlignH::Right}});
    UiJson::ReadEnum(json, "Text", "alignV", style.alignV,
                     {{"Top", TextAlignV::Top}, {"Middle", TextAlignV::Middle}, {"Bottom", TextAlignV::Bottom}});
    UiJson::Read(json, "Text", "wrap", style.wrap);
    UiJson::Read(json, "Text", "bold", style.bold);
    UiJson::Read(json, "Text", "outlineWidth", style.outlineWidth);
    UiJson::ReadColor(json, "Text", "outlineColor", style.outlineColor);
    UiJson::Read(json, "Text", "raycastTarget", raycastTarget);
    m_Text = std::move(text);
    m_Style = style;
    m_MinFontSize = minFontSize;
    SetRaycastTarget(raycastTarget);
}

}  // namespace Korvath::Engine
