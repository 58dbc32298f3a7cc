#include "engine/render/SpriteRenderer.h"

#include "engine/render/SortingGroup.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Korvath::Engine {

namespace {

// Three cuts per axis: positions (local units) and texture coordinates.
struct Cuts {
    float pos[4];
    float uv[4];
};

Cuts SliceAxis(float lo, float size, float borderLo, float borderHi, float ppu, float uvLo, float uvHi, float texSpan) {
    float bLo = borderLo / ppu, bHi = borderHi / ppu;
    if (bLo + bHi > size && bLo + bHi > 0) {
        const float shrink = size / (bLo + bHi);
        bLo *= shrink;
        bHi *= shrink;
    }
    const float uvDir = uvHi >= uvLo ? 1.0f : -1.0f;
    return {{lo, lo + bLo, lo + size - bHi, lo + size},
            {uvLo, uvLo + uvDir * borderLo / texSpan, uvHi - uvDir * borderHi / texSpan, uvHi}};
}

}  // namespace

void SpriteRenderer::CollectDraw(DrawList& list) const {
    if (!m_Sprite) return;
    const Sprite& s = *m_Sprite;
    const Node& node = GetNode();
    const bool sliced = m_DrawMode == SpriteDrawMode::Sliced;
    const Vector2 size = sliced ? m_Size : s.Size() / s.pixelsPerUnit;
    const Vector2 lo{-s.pivot.x * size.x, -s.pivot.y * size.y};
    const Affine2D m = node.WorldMatrix();
    const float tw = s.textureWidth > 0 ? static_cast<float>(s.textureWidth) : 1.0f;
    const float th = s.textureHeight > 0 ? static_cast<float>(s.textureHeight) : 1.0f;
    const float u0 = s.rect.x / tw, u1 = (s.rect.x + s.rect.width) / tw;
    const float v0 = (s.rect.y + s.rect.height) / th, v1 = s.rect.y / th;  // texture rows run top to bottom
    const SortKey key = SortingGroup::KeyFor(node, m_SortingLayerId, m_OrderInLayer);

    if (!sliced || !s.HasBorder()) {
        const Vector2 hi = lo + size;
        list.AddQuad(key, s.texture,
                     {Vertex{m.Apply(lo), m_Color, {u0, v0}}, Vertex{m.Apply({hi.x, lo.y}), m_Color, {u1, v0}},
                      Vertex{m.Apply(hi), m_Color, {u1, v1}}, Vertex{m.Apply({lo.x, hi.y}), m_Color, {u0, v1}}},
                     true);
        return;
    }

    const Cuts xs = SliceAxis(lo.x, size.x, s.borderLeft, s.borderRight, s.pixelsPerUnit, u0, u1, tw);
    const Cuts ys = SliceAxis(lo.y, size.y, s.borderBottom, s.borderTop, s.pixelsPerUnit, v0, v1, th);
    DrawItem& item = list.Add(key, s.texture);
    item.lit = true;
    item.vertices.reserve(16);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            item.vertices.push_back({m.Apply({xs.pos[i], ys.pos[j]}), m_Color, {xs.uv[i], ys.uv[j]}});
    item.indices.reserve(54);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // A zero-width band (a side without border) adds no visible quad.
            if (xs.pos[i] == xs.pos[i + 1] || ys.pos[j] == ys.pos[j + 1]) continue;
            const int bl = j * 4 + i, br = bl + 1, tl = bl + 4, tr = tl + 1;
            item.indices.insert(item.indices.end(), {bl, br, tr, bl, tr, tl});
        }
    }
}

}  // namespace Korvath::Engine
