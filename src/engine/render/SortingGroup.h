// Makes a node's renderers sort as one unit: every renderer below it takes the
// group's sorting layer, order and depth, and its own order only ranks it among
// the group's members. A character's six parts stay together this way, whatever
// other characters stand between them in depth.
#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvath::Engine {

class Node;

class SortingGroup : public Component {
public:
    SortingGroup() : m_Id(++s_LastId) {}
    void SetSortingLayer(std::string name) {
        m_SortingLayerId = SortingLayers::IdOf(name);
        m_SortingLayer = std::move(name);
    }
    [[nodiscard]] const std::string& SortingLayer() const { return m_SortingLayer; }
    void SetOrderInLayer(int order) { m_OrderInLayer = order; }
    [[nodiscard]] int OrderInLayer() const { return m_OrderInLayer; }

    // The key of a renderer on node with its own layer and order, placed inside
    // the nearest enabled group above it (the node itself included), if any.
    [[nodiscard]] static SortKey KeyFor(const Node& node, std::string_view sortingLayer, int orderInLayer) {
        return KeyFor(node, SortingLayers::IdOf(sortingLayer), orderInLayer);
    }
    // The same with the layer already looked up (SortingLayers::IdOf), as renderers keep it.
    [[nodiscard]] static SortKey KeyFor(const Node& node, std::int16_t sortingLayerId, int orderInLayer);

private:
    static inline std::uint32_t s_LastId = 0;
    std::uint32_t m_Id;
    std::string m_SortingLayer = "Default";
    std::int16_t m_SortingLayerId = SortingLayers::IdOf("Default");
    int m_OrderInLayer = 0;
};

}  // namespace Korvath::Engine
