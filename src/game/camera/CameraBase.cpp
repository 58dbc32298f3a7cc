#include "game/camera/CameraBase.h"

#include "engine/scene/Node.h"

namespace Korvath {

void CameraBase::OnAttach() {
    if (m_Camera == nullptr) m_Camera = GetNode().GetComponent<Engine::Camera>();
}

void CameraBase::SetCameraSize(float deviceWidth, float deviceHeight) {
    device_width = deviceWidth;
    device_height = deviceHeight;
    if (m_Camera == nullptr || device_height <= 0) return;
    const float a = device_width / device_height;
    const float b = standard_width / standard_height;
    if (a >= b) return;
    const float k = b / a;
    const float s = m_Camera->OrthographicSize();
    Engine::Vector3 p = GetNode().Position();
    p.y += (k - 1) * s;
    GetNode().SetPosition(p);
    m_Camera->SetOrthographicSize(k * s);
}

}  // namespace Korvath
