#include "engine/render/RenderSystem.h"

#include "engine/camera/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/GlobalLight.h"

#include <algorithm>
#include <tuple>

namespace Korvath::Engine {

namespace {

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

bool SameClip(const Rect& a, const Rect& b) { return a == b; }

// unit: the item's own sequence, or its group's first sequence.
bool Before(const SortKey& a, std::uint32_t unitA, const SortKey& b, std::uint32_t unitB) {
    // Greater depth is farther away, so it comes first.
    return std::tie(a.space, a.sortingLayer, a.order, b.depth, unitA, a.subOrder, a.sequence) <
           std::tie(b.space, b.sortingLayer, b.order, a.depth, unitB, b.subOrder, b.sequence);
}

}  // namespace

void RenderSystem::RemoveRoot(const Node& root) {
    for (auto* roots : {&m_WorldRoots, &m_ScreenRoots})
        std::erase_if(*roots, [&](const NodeHandle& h) { return h.Get() == &root || !h; });
}

void RenderSystem::Collect(Node& node, bool screen) {
    if (!node.ActiveSelf()) return;
    for (const auto& component : node.Components()) {
        if (!component->IsEnabled()) continue;
        if (const auto* drawable = component->As<Drawable>()) {
            const std::size_t first = m_List.Items().size();
            drawable->CollectDraw(m_List);
            if (screen)
                for (std::size_t i = first; i < m_List.Items().size(); ++i) m_List.Items()[i].key.space = 1;
        } else if (!screen && m_Light == nullptr) {
            m_Light = component->As<GlobalLight>();
        }
    }
    for (const auto& child : node.Children()) Collect(*child, screen);
}

void RenderSystem::Render() {
    m_List.Clear();
    m_Light = nullptr;
    const std::size_t worldCount = [&] {
        for (const NodeHandle& root : m_WorldRoots)
            if (Node* n = root.Get(); n != nullptr && n->ActiveInHierarchy()) Collect(*n, false);
        return m_List.Items().size();
    }();
    for (const NodeHandle& root : m_ScreenRoots)
        if (Node* n = root.Get(); n != nullptr && n->ActiveInHierarchy()) Collect(*n, true);

    Node* cameraNode = m_Camera.Get();
    const Camera* camera = cameraNode != nullptr ? cameraNode->GetComponent<Camera>() : nullptr;
    const Affine2D view = camera != nullptr ? camera->ViewMatrix() : Camera::ViewMatrixFor({}, Camera::DefaultSize);
    const Color light = m_Light != nullptr ? m_Light->Modulation() : Color::White();
    auto& items = m_List.Items();
    for (std::size_t i = 0; i < worldCount; ++i) {
        DrawItem& item = items[i];
        for (Vertex& v : item.vertices) {
            v.position = view.Apply(v.position);
            if (item.lit) v.color = v.color * light;
        }
    }
    Submit();
}

void RenderSystem::Submit() {
    const auto& items = m_List.Items();
    m_Order.resize(items.size());
    m_Units.resize(items.size());
    m_GroupUnits.clear();
    for (std::uint32_t i = 0; i < m_Order.size(); ++i) {
        m_Order[i] = i;
        const SortKey& key = items[i].key;
        m_Units[i] = key.group == 0 ? key.sequence : m_GroupUnits.try_emplace(key.group, key.sequence).first->second;
    }
    std::sort(m_Order.begin(), m_Order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return Before(items[a].key, m_Units[a], items[b].key, m_Units[b]);
    });

    m_Stats = {items.size(), 0};
    m_Backend.BeginFrame(m_ClearColor);
    std::size_t i = 0;
    while (i < m_Order.size()) {
        const DrawItem& head = items[m_Order[i]];
        m_Vertices.clear();
        m_Indices.clear();
        std::size_t j = i;
        for (; j < m_Order.size(); ++j) {
            const DrawItem& item = items[m_Order[j]];
            if (item.texture != head.texture || !SameClip(item.clip, head.clip)) break;
            const int base = static_cast<int>(m_Vertices.size());
            for (const Vertex& v : item.vertices)
                m_Vertices.push_back({v.position.x, v.position.y, ToByte(v.color.r), ToByte(v.color.g),
                                      ToByte(v.color.b), ToByte(v.color.a), v.uv.x, v.uv.y});
            for (const int index : item.indices) m_Indices.push_back(base + index);
        }
        if (!m_Indices.empty()) {
            m_Backend.DrawBatch({head.texture, head.clip, m_Vertices, m_Indices});
            ++m_Stats.batches;
        }
        i = j;
    }
    m_Backend.EndFrame();
}

}  // namespace Korvath::Engine
