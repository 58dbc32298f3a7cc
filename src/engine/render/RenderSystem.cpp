/*
 * Render() refills the draw list from the node trees, applies view and light to the vertices in
 * place, then calls Submit(), which sorts packed integer keys and sends merged runs to the
 * backend. Collection order carries meaning: world items come first, then screen items, then the
 * cover, so two list positions are enough to tell which view and light apply. The list and the
 * sort and geometry buffers are members reused from frame to frame, so their contents mean nothing
 * once the next Render() begins.
 */
#include "engine/render/RenderSystem.h"

#include "engine/camera/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/GlobalLight.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace Korvath::Engine {

namespace {

// Rounds to nearest, so 0.5 gives 127.5 + 0.5 = 128; the clamp keeps the cast within a byte.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

bool SameClip(const Rect& a, const Rect& b) { return a == b; }

// Flipping the sign bit makes unsigned order match signed order: -1 becomes 0x7FFFFFFF, 0 becomes
// 0x80000000.
std::uint32_t Biased(std::int32_t v) { return static_cast<std::uint32_t>(v) ^ 0x80000000u; }

// Ascending words for descending depth (both zeros alike, as they compare equal).
std::uint32_t FartherFirst(float depth) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(depth == 0 ? 0.0f : depth);
    // Negative floats grow in bits as they fall in value, so they are inverted; the others get the
    // top bit to rank above them. Depth 1 ends as 0x407FFFFF and depth -1 as 0xBF800000, so 1
    // sorts first.
    const std::uint32_t ascending = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    return ~ascending;
}

// unit: the item's own sequence, or its group's first sequence. Greater depth is
// farther away, so it comes first.
DrawOrderKey Pack(const SortKey& k, std::uint32_t unit, std::uint32_t item) {
    // The 16-bit casts drop the sign extension of negative values, which would otherwise spill
    // into the neighbouring fields.
    const std::uint64_t layer = (static_cast<std::uint64_t>(static_cast<std::uint16_t>(k.space ^ 0x8000)) << 48) |
                                (static_cast<std::uint64_t>(static_cast<std::uint16_t>(k.sortingLayer ^ 0x8000)) << 32) |
                                Biased(k.order);
    // The unit stands above subOrder, so group members with equal layer word and depth stay
    // adjacent.
    const std::uint64_t depth = (static_cast<std::uint64_t>(FartherFirst(k.depth)) << 32) | unit;
    const std::uint64_t within = (static_cast<std::uint64_t>(Biased(k.subOrder)) << 32) | k.sequence;
    return {layer, depth, within, item};
}

}  // namespace

void RenderSystem::RemoveRoot(const Node& root) {
    // Handles whose node is gone are swept out of both lists as well.
    for (auto* roots : {&m_WorldRoots, &m_ScreenRoots})
        std::erase_if(*roots, [&](const NodeHandle& h) { return h.Get() == &root || !h; });
}

// An inactive node hides its whole subtree. Only the node's own flag is tested here; Render()
// checks the ancestors of the roots.
void RenderSystem::Collect(Node& node, std::int16_t space) {
    if (!node.ActiveSelf()) return;
    for (const auto& component : node.Components()) {
        if (!component->IsEnabled()) continue;
        if (const auto* drawable = component->As<Drawable>()) {
            const std::size_t first = m_List.Items().size();
            drawable->CollectDraw(m_List);
            if (space != 0)
                for (std::size_t i = first; i < m_List.Items().size(); ++i) m_List.Items()[i].key.space = space;
        } else if (space == 0 && m_Light == nullptr) {
            m_Light = component->As<GlobalLight>();
        }
    }
    // Parents are collected before their children, so with otherwise equal keys the later sequence
    // draws a child over its parent.
    for (const auto& child : node.Children()) Collect(*child, space);
}

void RenderSystem::Render() {
    m_List.Clear();
    m_Light = nullptr;
    const std::size_t worldCount = [&] {
        for (const NodeHandle& root : m_WorldRoots)
            if (Node* n = root.Get(); n != nullptr && n->ActiveInHierarchy()) Collect(*n, 0);
        return m_List.Items().size();
    }();
    for (const NodeHandle& root : m_ScreenRoots)
        if (Node* n = root.Get(); n != nullptr && n->ActiveInHierarchy()) Collect(*n, 1);
    const std::size_t coverFrom = m_List.Items().size();
    if (m_Cover) Collect(*m_Cover, 2);

    Node* cameraNode = m_Camera.Get();
    const Camera* camera = cameraNode != nullptr ? cameraNode->GetComponent<Camera>() : nullptr;
    const Affine2D view = camera != nullptr ? camera->ViewMatrix() : Camera::ViewMatrixFor({}, Camera::DefaultSize);
    const Color light = m_Light != nullptr ? m_Light->Modulation() : Color::White();
    const auto items = m_List.Items();
    // Screen items are skipped: they are already in design pixels.
    for (std::size_t i = 0; i < worldCount; ++i) {
        DrawItem& item = items[i];
        for (Vertex& v : item.vertices) {
            v.position = view.Apply(v.position);
            if (item.lit) v.color = v.color * light;
        }
    }
    if (m_Cover) {
        const Affine2D coverView = Camera::ViewMatrixFor({}, Camera::DesignFitSize());
        for (std::size_t i = coverFrom; i < items.size(); ++i)
            for (Vertex& v : items[i].vertices) {
                v.position = coverView.Apply(v.position);
                v.color.a *= m_CoverAlpha;
            }
    }
    Submit();
}

void RenderSystem::Submit() {
    const auto items = std::as_const(m_List).Items();
    m_Order.resize(items.size());
    // Sequences restart with each frame, so units kept from the last one would misplace groups.
    m_GroupUnits.clear();
    for (std::uint32_t i = 0; i < m_Order.size(); ++i) {
        const SortKey& key = items[i].key;
        // The first member fixes the unit: if a group's items have sequences 4 and 9, both get
        // unit 4.
        const std::uint32_t unit =
            key.group == 0 ? key.sequence : m_GroupUnits.try_emplace(key.group, key.sequence).first->second;
        m_Order[i] = Pack(key, unit, i);
    }
    // Most frames submit much in order already (a screen of UI, a field of sprites).
    if (!std::is_sorted(m_Order.begin(), m_Order.end())) std::sort(m_Order.begin(), m_Order.end());

    m_Stats = {items.size(), 0};
    m_Backend.BeginFrame(m_ClearColor);
    std::size_t i = 0;
    while (i < m_Order.size()) {
        const DrawItem& head = items[m_Order[i].item];
        std::size_t j = i, vertices = 0, indices = 0;
        // Only neighbours merge, because joining across another item would change what covers
        // what: textures A, B, A make three batches.
        for (; j < m_Order.size(); ++j) {
            const DrawItem& item = items[m_Order[j].item];
            if (item.texture != head.texture || !SameClip(item.clip, head.clip)) break;
            vertices += item.vertices.size();
            indices += item.indices.size();
        }
        // Both buffers get their full size first, so the write pointers below stay valid.
        m_Vertices.resize(vertices);
        m_Indices.resize(indices);
        BatchVertex* v = m_Vertices.data();
        int* x = m_Indices.data();
        for (std::size_t k = i; k < j; ++k) {
            const DrawItem& item = items[m_Order[k].item];
            // Item indices start at 0, so they are shifted by the vertices already written: a
            // second quad's 0, 1, 2 become 4, 5, 6.
            const int base = static_cast<int>(v - m_Vertices.data());
            for (const Vertex& in : item.vertices)
                *v++ = {in.position.x, in.position.y, ToByte(in.color.r), ToByte(in.color.g), ToByte(in.color.b),
                        ToByte(in.color.a), in.uv.x, in.uv.y};
            for (const int index : item.indices) *x++ = base + index;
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
