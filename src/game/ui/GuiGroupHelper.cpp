/*
 * Keeps a UI group's canvas at its depth times DepthFactor, so depth 2 sorts at 2000. OnAttach
 * finds or adds the canvas and must run first, because OnEnable and SetDepth use it unchecked.
 */
#include "game/ui/GuiGroupHelper.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Korvath {

void GuiGroupHelper::OnAttach() {
    Engine::Node& node = GetNode();
    m_CachedCanvas = node.GetComponent<Engine::Canvas>();
    if (m_CachedCanvas == nullptr) m_CachedCanvas = &node.AddComponent<Engine::Canvas>();
}

void GuiGroupHelper::OnEnable() {
    m_CachedCanvas->SetOverrideSorting(true);
    // Reapplies the stored depth, which is 0 until SetDepth has run.
    m_CachedCanvas->SetSortingOrder(DepthFactor * m_Depth);
    Engine::Node& node = GetNode();
    auto* rect = node.GetComponent<Engine::RectTransform>();
    (rect != nullptr ? *rect : node.AddComponent<Engine::RectTransform>()).Stretch();
}

void GuiGroupHelper::SetDepth(int depth) {
    m_Depth = depth;
    m_CachedCanvas->SetOverrideSorting(true);
    m_CachedCanvas->SetSortingOrder(DepthFactor * depth);
}

}  // namespace Korvath
