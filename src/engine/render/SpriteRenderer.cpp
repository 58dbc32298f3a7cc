#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Node.h"

namespace Korvath::Engine {

void SpriteRenderer::CollectDraw(DrawList& list) const {
    if (!m_Sprite) return;
    const Sprite& s = *m_Sprite;
    const Vector2 size = s.Size() / s.pixelsPerUnit;
    const Vector2 lo{-s.pivot.x * size.x, -s.pivot.y * size.y};
    const Vector2 hi = lo + size;
    const Affine2D m = GetNode().WorldMatrix();
    const float tw = s.textureWidth > 0 ? static_cast<float>(s.textureWidth) : 1.0f;
    const float th = s.textureHeight > 0 ? static_cast<float>(s.textureHeight) : 1.0f;
    const float u0 = s.rect.x / tw, u1 = (s.rect.x + s.rect.width) / tw;
    const float v0 = (s.rect.y + s.rect.height) / th, v1 = s.rect.y / th;  // texture rows run top to bottom
    SortKey key;
    key.order = m_OrderInLayer;
    key.depth = GetNode().Position().z;
    list.AddQuad(key, s.texture,
                 {Vertex{m.Apply(lo), m_Color, {u0, v0}}, Vertex{m.Apply({hi.x, lo.y}), m_Color, {u1, v0}},
                  Vertex{m.Apply(hi), m_Color, {u1, v1}}, Vertex{m.Apply({lo.x, hi.y}), m_Color, {u0, v1}}},
                 true);
}

}  // namespace Korvath::Engine
