/*
 * Reuses the node's RectTransform or adds one, so placing the same node again overwrites its
 * layout; the returned reference lets the caller go on adjusting it.
 */
#include "engine/app/DemoLayout.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Korvath::Engine {

RectTransform& Place(Node& node, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    auto* rt = node.GetComponent<RectTransform>();
    if (rt == nullptr) rt = &node.AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return *rt;
}

}  // namespace Korvath::Engine
