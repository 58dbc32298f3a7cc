/*
 * Tracks a finger on the element, setting the pressed state before running the optional callback.
 */
#include "game/ui/PressEventButton.h"

namespace Korvath {

void PressEventButton::OnPointerDown(const Engine::PointerEventData&) {
    m_Pressed = true;
    if (m_OnPress) m_OnPress();
}
void PressEventButton::OnPointerUp(const Engine::PointerEventData&) { m_Pressed = false; }

}  // namespace Korvath
