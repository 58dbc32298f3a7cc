/*
 * Turns a sprite into textured quads in a DrawList and computes its box in world units.
 * CollectDraw works out size, pivot offset, texture coordinates and sort key, then takes one of
 * three paths: tiles through CollectTiles, a single quad, or a 4 × 4 vertex grid whose cuts
 * SliceAxis computes once per axis. Corners are laid out in the node's local units and pass
 * through its world matrix last, so the layout code needs no case for rotation.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/SortingGroup.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace Korvath::Engine {

namespace {

// Three cuts per axis: positions (local units) and texture coordinates.
struct Cuts {
    // pos[i] pairs with uv[i]: 0 and 3 are the outer edges, 1 and 2 the inner border lines.
    float pos[4];
    float uv[4];
};

Cuts SliceAxis(float lo, float size, float borderLo, float borderHi, float ppu, float uvLo, float uvHi, float texSpan) {
    float bLo = borderLo / ppu, bHi = borderHi / ppu;
    // Borders of 20 px each at 10 px per unit need 4 units; on a size of 2, shrink is 0.5, each
    // border becomes 1 and the middle band has no width.
    if (bLo + bHi > size && bLo + bHi > 0) {
        const float shrink = size / (bLo + bHi);
        bLo *= shrink;
        bHi *= shrink;
    }
    // The vertical axis runs from a larger uv to a smaller one, so its border steps change sign:
    // with uvLo 1, uvHi 0 and a border of 8 px in a 64 px texture, the first cut is 0.875. The uv
    // cuts use the unshrunk borders, so squeezed corners still show their whole picture.
    const float uvDir = uvHi >= uvLo ? 1.0f : -1.0f;
    return {{lo, lo + bLo, lo + size - bHi, lo + size},
            {uvLo, uvLo + uvDir * borderLo / texSpan, uvHi - uvDir * borderHi / texSpan, uvHi}};
}

}  // namespace

Rect SpriteRenderer::WorldBounds() const {
    const Node& node = GetNode();
    const Vector3 position = node.Position();
    if (!m_Sprite) return {position.x, position.y, 0, 0};
    const Vector3 scale = node.LossyScale();
    const Vector2 size = m_DrawMode != SpriteDrawMode::Simple
                             ? m_Size
                             : Vector2{m_Sprite->rect.width / m_Sprite->pixelsPerUnit, m_Sprite->rect.height / m_Sprite->pixelsPerUnit};
    // A mirrored node has a negative scale, which must not make the box's width or height
    // negative.
    const float width = size.x * std::abs(scale.x), height = size.y * std::abs(scale.y);
    return {position.x - m_Sprite->pivot.x * width, position.y - m_Sprite->pivot.y * height, width, height};
}

void SpriteRenderer::CollectDraw(DrawList& list) const {
    if (!m_Sprite) return;
    const Sprite& s = *m_Sprite;
    const Node& node = GetNode();
    const bool sliced = m_DrawMode == SpriteDrawMode::Sliced;
    const Vector2 size = m_DrawMode == SpriteDrawMode::Simple ? s.Size() / s.pixelsPerUnit : m_Size;
    const Vector2 lo{-s.pivot.x * size.x, -s.pivot.y * size.y};
    const Affine2D m = node.WorldMatrix();
    const float tw = s.textureWidth > 0 ? static_cast<float>(s.textureWidth) : 1.0f;
    const float th = s.textureHeight > 0 ? static_cast<float>(s.textureHeight) : 1.0f;
    const float u0 = s.rect.x / tw, u1 = (s.rect.x + s.rect.width) / tw;
    const float v0 = (s.rect.y + s.rect.height) / th, v1 = s.rect.y / th;  // texture rows run top to bottom
    const SortKey key = SortingGroup::KeyFor(node, m_SortingLayerId, m_OrderInLayer);
    if (m_DrawMode == SpriteDrawMode::Tiled) {
        CollectTiles(list, key, m, lo, u0, u1, v0, v1);
        return;
    }

    // Sliced mode without borders also ends here, with one quad stretched over m_Size.
    if (!sliced || !s.HasBorder()) {
        const Vector2 hi = lo + size;
        list.AddQuad(key, s.texture,
                     {Vertex{m.Apply(lo), m_Color, {u0, v0}}, Vertex{m.Apply({hi.x, lo.y}), m_Color, {u1, v0}},
                      Vertex{m.Apply(hi), m_Color, {u1, v1}}, Vertex{m.Apply({lo.x, hi.y}), m_Color, {u0, v1}}},
                     m_Lit);
        return;
    }

    const Cuts xs = SliceAxis(lo.x, size.x, s.borderLeft, s.borderRight, s.pixelsPerUnit, u0, u1, tw);
    const Cuts ys = SliceAxis(lo.y, size.y, s.borderBottom, s.borderTop, s.pixelsPerUnit, v0, v1, th);
    DrawItem& item = list.Add(key, s.texture);
    item.lit = m_Lit;
    item.vertices.reserve(16);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            item.vertices.push_back({m.Apply({xs.pos[i], ys.pos[j]}), m_Color, {xs.uv[i], ys.uv[j]}});
    item.indices.reserve(54);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // A zero-width band (a side without border) adds no visible quad.
            if (xs.pos[i] == xs.pos[i + 1] || ys.pos[j] == ys.pos[j + 1]) continue;
            // Vertices are stored row by row, four to a row: for j = 1 and i = 2 the corners are
            // 6, 7, 10 and 11.
            const int bl = j * 4 + i, br = bl + 1, tl = bl + 4, tr = tl + 1;
            item.indices.insert(item.indices.end(), {bl, br, tr, bl, tr, tl});
        }
    }
}

void SpriteRenderer::CollectTiles(DrawList& list, const SortKey& key, const Affine2D& m, Vector2 lo, float u0, float u1,
                                  float v0, float v1) const {
    const Sprite& s = *m_Sprite;
    const Vector2 tile = s.Size() / s.pixelsPerUnit;
    if (tile.x <= 0 || tile.y <= 0 || m_Size.x <= 0 || m_Size.y <= 0) return;
    // The small margin keeps float rounding from adding a sliver column: a ratio of 3.00001 gives
    // 3 columns, and 2.5 also gives 3, the last one cut.
    const int columns = static_cast<int>(std::ceil(m_Size.x / tile.x - 1e-4f));
    const int rows = static_cast<int>(std::ceil(m_Size.y / tile.y - 1e-4f));
    DrawItem& item = list.Add(key, s.texture);
    item.lit = m_Lit;
    item.vertices.reserve(static_cast<std::size_t>(columns * rows) * 4);
    item.indices.reserve(static_cast<std::size_t>(columns * rows) * 6);
    for (int j = 0; j < rows; ++j) {
        const float y0 = static_cast<float>(j) * tile.y, y1 = std::min(y0 + tile.y, m_Size.y);
        // A cut tile shows only the matching part of the picture: at height 2.5 with tiles of 1,
        // the last row is 0.5 high and its texture stops halfway from v0 to v1.
        const float tv1 = Mathf::LerpUnclamped(v0, v1, (y1 - y0) / tile.y);
        for (int i = 0; i < columns; ++i) {
            const float x0 = static_cast<float>(i) * tile.x, x1 = std::min(x0 + tile.x, m_Size.x);
            const float tu1 = Mathf::LerpUnclamped(u0, u1, (x1 - x0) / tile.x);
            const int base = static_cast<int>(item.vertices.size());
            item.vertices.push_back({m.Apply(lo + Vector2{x0, y0}), m_Color, {u0, v0}});
            item.vertices.push_back({m.Apply(lo + Vector2{x1, y0}), m_Color, {tu1, v0}});
            item.vertices.push_back({m.Apply(lo + Vector2{x1, y1}), m_Color, {tu1, tv1}});
            item.vertices.push_back({m.Apply(lo + Vector2{x0, y1}), m_Color, {u0, tv1}});
            item.indices.insert(item.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
}

}  // namespace Korvath::Engine
