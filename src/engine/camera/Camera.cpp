/*
 * Derives the view's scale, extent and transform from the node's position, the orthographic size
 * and a screen size read afresh on each call.
 */
#include "engine/camera/Camera.h"

#include "engine/render/ScreenFit.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Korvath::Engine {

float Camera::DesignFitSize() {
    const Vector2 screen = Screen::Size();
    // A 1080 × 2400 screen has aspect 0.45 against the design's 0.5625, so the size grows by 1.25
    // to 12 and 10.8 units still fit across.
    return DefaultSize * std::max(1.0f, (static_cast<float>(DesignWidth) / DesignHeight) / (screen.x / screen.y));
}

Vector2 Camera::Center() const { return GetNode().Position().XY(); }

float Camera::PixelsPerUnit() const { return Screen::Size().y / (2 * m_Size); }

Rect Camera::ViewRect() const {
    const Vector2 screen = Screen::Size();
    const float halfH = m_Size, halfW = m_Size * screen.x / screen.y;
    const Vector2 c = Center();
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

Affine2D Camera::ViewMatrixFor(Vector2 center, float size) {
    const Vector2 screen = Screen::Size();
    const float ppu = screen.y / (2 * size);
    return {ppu, 0, 0, ppu, screen.x / 2 - center.x * ppu, screen.y / 2 - center.y * ppu};
}

}  // namespace Korvath::Engine
