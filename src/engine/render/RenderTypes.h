// What every drawing module hands to the render backend. Renderers (sprites,
// text, particles, UI images) turn their nodes into DrawItems; the backend sorts
// them by key and batches consecutive items of one texture into one geometry call.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Korvath::Engine {

// 0 is "no texture" (solid colour).
using TextureId = std::uint32_t;

struct Vertex {
    Vector2 position;  // world units for world items, design pixels for screen items
    Color color;
    Vector2 uv;
};

// A named region of an atlas texture.
struct Sprite {
    std::string name;
    TextureId texture = 0;
    int textureWidth = 0, textureHeight = 0;
    Rect rect;                // pixels in the texture, origin top-left
    Vector2 pivot{0.5f, 0.5f};  // normalized, origin bottom-left of the sprite
    // 9-slice borders in pixels: left, bottom, right, top.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float pixelsPerUnit = 100;
    [[nodiscard]] Vector2 Size() const { return {rect.width, rect.height}; }
    [[nodiscard]] bool HasBorder() const { return borderLeft + borderBottom + borderRight + borderTop > 0; }
};

// Draw order: space first (world under screen), then sorting layer, order in
// layer, then z depth (greater z is farther, drawn first), then the order inside
// a sorting group (a character's parts drawn as one unit), then submission order.
// Items of one sorting group stay together: nothing outside the group sorts
// between them.
struct SortKey {
    std::int16_t space = 0;  // 0 world, 1 screen overlay, 2 the cover over both
    std::int16_t sortingLayer = 0;
    std::int32_t order = 0;
    float depth = 0;
    std::int32_t subOrder = 0;
    std::uint32_t sequence = 0;  // filled by the draw list
    // The sorting group the item belongs to (0: none). A group's items sort as one
    // unit, placed where the group's first submitted item would be.
    std::uint32_t group = 0;
};

struct DrawItem {
    SortKey key;
    TextureId texture = 0;
    // Two triangles per quad: vertices, and indices into them.
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // World items are darkened or tinted by the global light; screen items never are.
    bool lit = true;
    // Optional clip rectangle in design pixels (scroll views); width 0 = none.
    Rect clip;
};

// Rebuilt every frame: cleared items stay in place with their vertex and index
// storage and are filled again by the next frame's items, so a steady scene
// allocates and moves nothing per frame.
class DrawList {
public:
    void Clear() {
        m_Count = 0;
        m_Sequence = 0;
    }
    DrawItem& Add(const SortKey& key, TextureId texture) {
        if (m_Count == m_Items.size()) m_Items.emplace_back();
        DrawItem& item = m_Items[m_Count++];
        item.vertices.clear();
        item.indices.clear();
        item.lit = true;
        item.clip = {};
        item.key = key;
        item.key.sequence = m_Sequence++;
        item.texture = texture;
        return item;
    }
    // Adds a quad with corners in the order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const SortKey& key, TextureId texture, const std::array<Vertex, 4>& corners, bool lit, Rect clip = {}) {
        DrawItem& item = Add(key, texture);
        item.vertices.assign(corners.begin(), corners.end());
        item.indices.assign({0, 1, 2, 0, 2, 3});
        item.lit = lit;
        item.clip = clip;
    }
    [[nodiscard]] std::span<const DrawItem> Items() const { return {m_Items.data(), m_Count}; }
    [[nodiscard]] std::span<DrawItem> Items() { return {m_Items.data(), m_Count}; }

private:
    std::vector<DrawItem> m_Items;  // the first m_Count are this frame's
    std::size_t m_Count = 0;
    std::uint32_t m_Sequence = 0;
};

// The design resolution: the one place it is defined.
inline constexpr int DesignWidth = 1080;
inline constexpr int DesignHeight = 1920;

}  // namespace Korvath::Engine
