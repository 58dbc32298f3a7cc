#include "engine/render/SortingGroup.h"

#include "engine/render/SortingLayers.h"
#include "engine/scene/Node.h"

namespace Korvath::Engine {

SortKey SortingGroup::KeyFor(const Node& node, std::string_view sortingLayer, int orderInLayer) {
    SortKey key;
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        const auto* group = n->GetComponent<SortingGroup>();
        if (group == nullptr || !group->IsEnabled()) continue;
        key.sortingLayer = SortingLayers::IdOf(group->m_SortingLayer);
        key.order = group->m_OrderInLayer;
        key.depth = n->Position().z;
        key.subOrder = orderInLayer;
        key.group = group->m_Id;
        return key;
    }
    key.sortingLayer = SortingLayers::IdOf(sortingLayer);
    key.order = orderInLayer;
    key.depth = node.Position().z;
    return key;
}

}  // namespace Korvath::Engine
