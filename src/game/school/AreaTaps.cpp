/*
 * Follows one finger from Began to Ended across successive Process calls, with m_Press carrying
 * the finger, its start position and its area between them. AreaAt serves both ends of the
 * gesture, so press and release are judged by the same mapping.
 */
#include "game/school/AreaTaps.h"

#include <algorithm>

namespace Korvath {

BaseArea* AreaTaps::AreaAt(Engine::Vector2 screen, const std::vector<BaseArea*>& areas) const {
    const Engine::Vector2 world = m_ToWorld(screen);
    const auto it = std::find_if(areas.begin(), areas.end(), [world](const BaseArea* area) { return area->Contains(world); });
    return it != areas.end() ? *it : nullptr;
}

void AreaTaps::Process(std::span<const Engine::Touch> touches, const std::vector<BaseArea*>& areas) {
    using Engine::TouchPhase;
    if (touches.size() != 1) {
        // An empty list keeps the pending press, while two or more touches drop it.
        if (!touches.empty()) m_Press.reset();
        return;
    }
    const Engine::Touch& touch = touches[0];
    if (touch.phase == TouchPhase::Began) {
        m_Press.reset();
        if (m_OverUI(touch.position)) return;
        if (BaseArea* area = AreaAt(touch.position, areas)) m_Press = Press{touch.fingerId, touch.position, area};
        return;
    }
    if (!m_Press || touch.fingerId != m_Press->fingerId) return;
    if (touch.phase == TouchPhase::Canceled) {
        m_Press.reset();
        return;
    }
    if (touch.phase != TouchPhase::Ended) return;
    const Press press = *m_Press;
    m_Press.reset();
    // The stored pointer is used only once the current list has returned the same area, so one
    // that left the list gets no click.
    if (AreaAt(touch.position, areas) != press.area) return;
    Engine::PointerEventData data;
    data.fingerId = touch.fingerId;
    data.position = touch.position;
    data.pressPosition = press.position;
    press.area->OnPointerClick(data);
}

}  // namespace Korvath
