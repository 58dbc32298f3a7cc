// The orthographic scene camera. Its node's position is the centre of the view;
// its size is half the visible height in world units, and the visible width
// follows from the screen's shape (Screen). Conversions are between world units
// and design pixels (origin bottom-left, y up), which is where touches arrive.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Affine2D.h"
#include "engine/scene/Component.h"

namespace Korvath::Engine {

class Camera : public Component {
public:
    // The size at which one world unit is 100 design pixels.
    static constexpr float DefaultSize = 9.6f;
    // The size that keeps the whole 10.8 × 19.2 design area in sight on the
    // current screen: the design's width on a taller one, its height on a wider one.
    [[nodiscard]] static float DesignFitSize();

    // Sizes at or below zero are refused (the view would collapse).
    void SetOrthographicSize(float size) {
        if (size > 0) m_Size = size;
    }
    [[nodiscard]] float OrthographicSize() const { return m_Size; }
    [[nodiscard]] Vector2 Center() const;
    // World units covered by the view: centre ± (aspect × size, size).
    [[nodiscard]] Rect ViewRect() const;
    [[nodiscard]] float PixelsPerUnit() const;
    [[nodiscard]] Vector2 WorldToScreen(Vector2 world) const { return ViewMatrix().Apply(world); }
    [[nodiscard]] Vector2 ScreenToWorld(Vector2 screen) const { return ViewMatrix().Inverse().Apply(screen); }
    // World units → design pixels.
    [[nodiscard]] Affine2D ViewMatrix() const { return ViewMatrixFor(Center(), m_Size); }
    [[nodiscard]] static Affine2D ViewMatrixFor(Vector2 center, float size);

private:
    float m_Size = DefaultSize;
};

}  // namespace Korvath::Engine
