#include "game/camera/CameraBase.h"

#include "engine/scene/Node.h"

namespace Korvath {

void CameraBase::OnAttach() {
    if (m_Camera == nullptr) m_Camera = GetNode().GetComponent<Engine::Camera>();
}

float CameraBase::SetCameraSize(float deviceWidth, float deviceHeight) {
    if (m_Camera == nullptr || deviceWidth <= 0 || deviceHeight <= 0) return 1;
    device_width = deviceWidth;
    device_height = deviceHeight;
    const float a = device_width / device_height;
    const float b = standard_width / standard_height;
    const float k = a < b ? b / a : 1;
    // Relative to the adaptation in force, so a second call for another shape
    // lands where a first call for that shape would have.
    const float change = k / m_Adaptation;
    m_Adaptation = k;
    const float s = m_Camera->OrthographicSize();
    Engine::Vector3 p = GetNode().Position();
    p.y += (change - 1) * s;
    GetNode().SetPosition(p);
    m_Camera->SetOrthographicSize(change * s);
    return change;
}

}  // namespace Korvath
