#include "engine/camera/Camera.h"

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace Korvath::Engine {

Vector2 Camera::Center() const { return GetNode().Position().XY(); }

float Camera::PixelsPerUnit() const { return DesignHeight / (2 * m_Size); }

Rect Camera::ViewRect() const {
    const float halfH = m_Size, halfW = m_Size * DesignWidth / DesignHeight;
    const Vector2 c = Center();
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

Affine2D Camera::ViewMatrixFor(Vector2 center, float size) {
    const float ppu = DesignHeight / (2 * size);
    return {ppu, 0, 0, ppu, DesignWidth / 2.0f - center.x * ppu, DesignHeight / 2.0f - center.y * ppu};
}

}  // namespace Korvath::Engine
