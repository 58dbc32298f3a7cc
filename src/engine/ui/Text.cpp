/*
 * Measures and draws one string through whichever TextRenderer is current, and fills the string
 * and its style from JSON. Measuring and drawing both read the element's rectangle at the time of
 * the call and keep no result, so a later change of text, style or size needs no refresh here.
 * Drawing works on a tinted copy of the style, which leaves the authored one intact.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

#include "engine/ui/UiJson.h"

namespace Korvath::Engine {

Vector2 Text::PreferredSize() const {
    return TextRenderer::Current().Measure(m_Text, m_Style, m_Style.wrap ? GetRectTransform().GetRect().width : 0);
}

void Text::Emit(DrawList& list, const GraphicDrawContext& context) const {
    if (m_Text.empty()) return;
    // The element's colour tints the style's, as an image's tints its sprite.
    TextStyle style = m_Style;
    style.color = style.color * context.color;
    // The outline keeps its own hue and only fades with the element: an outline alpha of 0.8 under
    // a context alpha of 0.5 is drawn at 0.4.
    style.outlineColor.a *= context.color.a;
    // Remembers where this text's items begin, since the list may already hold other graphics'
    // items and their clips must stay as they are.
    const std::size_t first = list.Items().size();
    TextRenderer::Current().Draw(m_Text, style, GetRectTransform().GetRect(), context.toSpace, context.key, context.lit,
                                 list);
    for (std::size_t i = first; i < list.Items().size(); ++i) list.Items()[i].clip = context.clip;
}

void Text::LoadFromJson(const nlohmann::json& json) {
    // Reads go into copies that are stored only after the last field, so a malformed field that
    // throws leaves the element unchanged.
    std::string text = m_Text;
    TextStyle style = m_Style;
    bool raycastTarget = RaycastTarget();
    UiJson::Read(json, "Text", "text", text);
    UiJson::Read(json, "Text", "fontSize", style.fontSize);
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
    SetRaycastTarget(raycastTarget);
}

}  // namespace Korvath::Engine
