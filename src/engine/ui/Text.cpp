#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

namespace Korvath::Engine {

Vector2 Text::PreferredSize() const {
    return TextRenderer::Current().Measure(m_Text, m_Style, m_Style.wrap ? GetRectTransform().GetRect().width : 0);
}

void Text::Emit(DrawList& list, const GraphicDrawContext& context) const {
    if (m_Text.empty()) return;
    // The element's colour tints the style's, as an image's tints its sprite.
    TextStyle style = m_Style;
    style.color = style.color * context.color;
    style.outlineColor.a *= context.color.a;
    const std::size_t first = list.Items().size();
    TextRenderer::Current().Draw(m_Text, style, GetRectTransform().GetRect(), context.toSpace, context.key, context.lit,
                                 list);
    for (std::size_t i = first; i < list.Items().size(); ++i) list.Items()[i].clip = context.clip;
}

void Text::LoadFromJson(const nlohmann::json& json) {
    m_Text = json.value("text", m_Text);
    m_Style.fontSize = json.value("fontSize", m_Style.fontSize);
    if (const auto it = json.find("color"); it != json.end() && it->is_string())
        m_Style.color = Color::FromHex(it->get<std::string>().c_str());
    if (const auto it = json.find("outlineColor"); it != json.end() && it->is_string())
        m_Style.outlineColor = Color::FromHex(it->get<std::string>().c_str());
    const std::string h = json.value("alignH", std::string{});
    if (h == "Left") m_Style.alignH = TextAlignH::Left;
    if (h == "Center") m_Style.alignH = TextAlignH::Center;
    if (h == "Right") m_Style.alignH = TextAlignH::Right;
    const std::string v = json.value("alignV", std::string{});
    if (v == "Top") m_Style.alignV = TextAlignV::Top;
    if (v == "Middle") m_Style.alignV = TextAlignV::Middle;
    if (v == "Bottom") m_Style.alignV = TextAlignV::Bottom;
    m_Style.wrap = json.value("wrap", m_Style.wrap);
    m_Style.bold = json.value("bold", m_Style.bold);
    m_Style.outlineWidth = json.value("outlineWidth", m_Style.outlineWidth);
    SetRaycastTarget(json.value("raycastTarget", RaycastTarget()));
}

}  // namespace Korvath::Engine
