// World-space text on a node: a string in a rectangle centred on the node,
// drawn through the current TextRenderer, lit by the global light and sorted
// like a sprite (by layer and order, or inside its SortingGroup).
#pragma once

#include "engine/render/Drawable.h"
#include "engine/text/TextRenderer.h"

#include <string>

namespace Korvath::Engine {

class TextMesh : public Drawable {
public:
    void SetText(std::string text) { m_Text = std::move(text); }
    [[nodiscard]] const std::string& Text() const { return m_Text; }
    void SetStyle(const TextStyle& style) { m_Style = style; }
    [[nodiscard]] const TextStyle& Style() const { return m_Style; }
    // Tweens and effects fade and recolour the text through this.
    void SetColor(const Color& color) { m_Style.color = color; }
    // World units.
    void SetRectSize(Vector2 size) { m_RectSize = size; }
    [[nodiscard]] Vector2 RectSize() const { return m_RectSize; }
    void SetSortingLayer(std::string name) { m_SortingLayer = std::move(name); }
    [[nodiscard]] const std::string& SortingLayer() const { return m_SortingLayer; }
    void SetOrderInLayer(int order) { m_OrderInLayer = order; }
    [[nodiscard]] int OrderInLayer() const { return m_OrderInLayer; }

    void CollectDraw(DrawList& list) const override;

private:
    std::string m_Text;
    TextStyle m_Style{.fontSize = 0.36f};
    Vector2 m_RectSize{2, 0.5f};
    std::string m_SortingLayer = "Default";
    int m_OrderInLayer = 0;
};

}  // namespace Korvath::Engine
