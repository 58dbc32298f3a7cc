/*
 * Walks the children in order with a running distance from the top edge, places each row at that
 * distance, and then derives the node's own height from where the walk ended. Each property is
 * compared before it is written, so arranging rows that have already settled writes nothing.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

#include "engine/ui/UiJson.h"

namespace Korvath::Engine {

// With top padding 10, spacing 5 and rows 40 and 30 high, the rows land at -10 and -55 and y ends
// at 85.
void VerticalLayout::Arrange() {
    float y = m_PaddingTop;
    int placed = 0;
    for (const auto& child : GetNode().Children()) {
        auto* rt = child->GetComponent<RectTransform>();
        if (rt == nullptr || !child->ActiveSelf()) continue;
        // The gap goes before every placed row but the first, so skipped children leave no double
        // spacing.
        if (placed++ > 0) y += m_Spacing;
        // Read before the anchors change, because the size depends on them.
        const float height = rt->Size().y;
        if (rt->AnchorMin() != Vector2{0, 1} || rt->AnchorMax() != Vector2{1, 1}) rt->SetAnchors({0, 1}, {1, 1});
        if (rt->Pivot() != Vector2{0.5f, 1}) rt->SetPivot({0.5f, 1});
        if (rt->SizeDelta() != Vector2{0, height}) rt->SetSizeDelta({0, height});
        if (rt->AnchoredPosition() != Vector2{0, -y}) rt->SetAnchoredPosition({0, -y});
        y += height;
    }
    if (!m_FitHeight) return;
    if (auto* self = GetNode().GetComponent<RectTransform>()) {
        const Vector2 size = self->SizeDelta();
        // Only the height is fitted; a stretched width stays the parent's.
        const float anchoredHeight = self->Size().y - size.y;
        // The anchors' share of the height is taken off, since the size delta is added to it: y
        // 85, bottom padding 15 and a share of 60 give 40.
        const float wanted = y + m_PaddingBottom - anchoredHeight;
        if (size.y != wanted) self->SetSizeDelta({size.x, wanted});
    }
}

void VerticalLayout::LoadFromJson(const nlohmann::json& json) {
    float spacing = m_Spacing, top = m_PaddingTop, bottom = m_PaddingBottom;
    bool fit = m_FitHeight;
    UiJson::Read(json, "VerticalLayout", "spacing", spacing);
    UiJson::Read(json, "VerticalLayout", "paddingTop", top);
    UiJson::Read(json, "VerticalLayout", "paddingBottom", bottom);
    UiJson::Read(json, "VerticalLayout", "fitHeight", fit);
    m_Spacing = spacing;
    m_PaddingTop = top;
    m_PaddingBottom = bottom;
    m_FitHeight = fit;
}

void VerticalLayout::OnDisable() { s_Enabled.Remove(this); }

}  // namespace Korvath::Engine
