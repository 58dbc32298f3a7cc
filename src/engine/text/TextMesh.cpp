/*
 * Hands the node's text to the current TextRenderer, with a rectangle centred on the local origin
 * that the world matrix then places; empty text emits nothing.
 */
#include "engine/text/TextMesh.h"

#include "engine/render/SortingGroup.h"
#include "engine/scene/Node.h"

namespace Korvath::Engine {

void TextMesh::CollectDraw(DrawList& list) const {
    if (m_Text.empty()) return;
    const Node& node = GetNode();
    const Rect rect{-m_RectSize.x / 2, -m_RectSize.y / 2, m_RectSize.x, m_RectSize.y};
    TextRenderer::Current().Draw(m_Text, m_Style, rect, node.WorldMatrix(),
                                 SortingGroup::KeyFor(node, m_SortingLayer, m_OrderInLayer), true, list);
}

}  // namespace Korvath::Engine
