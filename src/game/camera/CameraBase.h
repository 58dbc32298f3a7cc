// The scene camera's base: fits the view to the screen's aspect against the
// 1080 × 1920 design. A screen narrower than 9:16 keeps the design width and the
// bottom edge and shows more at the top.
#pragma once

#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"

namespace Korvath {

class CameraBase : public Engine::Component {
public:
    static constexpr float standard_width = 1080;
    static constexpr float standard_height = 1920;

    [[nodiscard]] Engine::Camera* CurrentCamera() const { return m_Camera; }
    void SetCurrentCamera(Engine::Camera* camera) { m_Camera = camera; }
    [[nodiscard]] Engine::Node& CachedTransform() const { return GetNode(); }

    // Reads the screen size and adapts the camera (once, when the component starts).
    void SetCameraSize(float deviceWidth, float deviceHeight);

protected:
    void OnAttach() override;

    float device_width = standard_width;
    float device_height = standard_height;

private:
    Engine::Camera* m_Camera = nullptr;
};

}  // namespace Korvath
