// The scene camera's base: fits the view to the screen's aspect against the
// 1080 × 1920 design. A screen narrower than 9:16 keeps the design width and the
// bottom edge and shows more at the top; a wider one keeps the design height and
// shows more at the sides.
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

    // Reads the screen size and adapts the camera: when the component starts, and
    // again when the screen changes shape (a desktop window resized, a phone
    // unfolded). Returns the factor by which the size changed.
    float SetCameraSize(float deviceWidth, float deviceHeight);
    // The view's width over its height: the screen's.
    [[nodiscard]] float Aspect() const { return device_height > 0 ? device_width / device_height : standard_width / standard_height; }

protected:
    void OnAttach() override;

    float device_width = standard_width;
    float device_height = standard_height;

private:
    Engine::Camera* m_Camera = nullptr;
    float m_Adaptation = 1;  // the k of the adaptation in force
};

}  // namespace Korvath
