#include "engine/render/SortingGroup.h"

#include "engine/render/SortingLayers.h"
#include "engine/scene/Node.h"

namespace Korvath::Engine {

namespace {
// World z is the sum of local z values; summing directly skips the trigonometry
// of a full world position, once per renderer per frame.
float WorldDepth(const Node& node) {
    float z = 0;
    for (const Node* n = &node; n != nullptr; n = n->Parent()) z += n->LocalPosition().z;
    return z;
}
}  // namespace

SortKey SortingGroup::KeyFor(const Node& node, std::int16_t sortingLayerId, int orderInLayer) {
    SortKey key;
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        const auto* group = n->GetComponent<SortingGroup>();
        if (group == nullptr || !group->IsEnabled()) continue;
        key.sortingLayer = group->m_SortingLayerId;
        key.order = group->m_OrderInLayer;
        key.depth = WorldDepth(*n);
        key.subOrder = orderInLayer;
        key.group = group->m_Id;
        return key;
    }
    key.sortingLayer = sortingLayerId;
    key.order = orderInLayer;
    key.depth = WorldDepth(node);
    return key;
}

}  // namespace Korvath::Engine
