// Draws one sprite on its node: tint, simple, 9-sliced at a size or tiled over a
// size at its native size (ground that stays crisp at every zoom), mirrored by a
// negative node scale, ordered by sorting layer and order in layer (or by the
// enclosing SortingGroup), lit by the global light unless told not to (a
// lantern's glow stays bright in a dark street). Animation
// clips and the game change its sprite and colour at run time.
#pragma once

#include "engine/scene/Affine2D.h"
#include "engine/render/Drawable.h"
#include "engine/render/SortingLayers.h"

#include <memory>
#include <string>

namespace Korvath::Engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Drawable {
public:
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_Sprite = std::move(sprite); }
    void SetSprite(const Sprite& sprite) { m_Sprite = std::make_shared<const Sprite>(sprite); }
    [[nodiscard]] const std::shared_ptr<const Sprite>& GetSprite() const { return m_Sprite; }
    void SetColor(const Color& color) { m_Color = color; }
    [[nodiscard]] const Color& GetColor() const { return m_Color; }
    void SetDrawMode(SpriteDrawMode mode) { m_DrawMode = mode; }
    [[nodiscard]] SpriteDrawMode DrawMode() const { return m_DrawMode; }
    // Size in world units for Sliced and Tiled modes (Simple uses the sprite's
    // native size). Sliced: borders wider than the size shrink in proportion so the
    // corners never overlap. Tiled: whole tiles from the bottom-left corner, the
    // last row and column cut off at the size.
    void SetSize(Vector2 size) { m_Size = size; }
    [[nodiscard]] Vector2 Size() const { return m_Size; }
    void SetSortingLayer(std::string name) {
        m_SortingLayerId = SortingLayers::IdOf(name);
        m_SortingLayer = std::move(name);
    }
    [[nodiscard]] const std::string& SortingLayer() const { return m_SortingLayer; }
    void SetOrderInLayer(int order) { m_OrderInLayer = order; }
    [[nodiscard]] int OrderInLayer() const { return m_OrderInLayer; }
    void SetLit(bool lit) { m_Lit = lit; }
    [[nodiscard]] bool Lit() const { return m_Lit; }

    // The drawn sprite's box in world units, scaled but not rotated; a point at
    // the node while there is no sprite.
    [[nodiscard]] Rect WorldBounds() const;

    void CollectDraw(DrawList& list) const override;

private:
    void CollectTiles(DrawList& list, const SortKey& key, const Affine2D& m, Vector2 lo, float u0, float u1, float v0,
                      float v1) const;

    std::shared_ptr<const Sprite> m_Sprite;
    Color m_Color = Color::White();
    SpriteDrawMode m_DrawMode = SpriteDrawMode::Simple;
    Vector2 m_Size{1, 1};
    std::string m_SortingLayer = "Default";
    std::int16_t m_SortingLayerId = SortingLayers::IdOf("Default");
    int m_OrderInLayer = 0;
    bool m_Lit = true;
};

}  // namespace Korvath::Engine
