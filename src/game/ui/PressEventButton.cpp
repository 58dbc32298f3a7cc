#include "game/ui/PressEventButton.h"

namespace Korvath {

void PressEventButton::OnPointerDown(const Engine::PointerEventData&) { m_Pressed = true; }
void PressEventButton::OnPointerUp(const Engine::PointerEventData&) { m_Pressed = false; }

}  // namespace Korvath
