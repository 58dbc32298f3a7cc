#include "game/ui/PressEventButton.h"

#include "game/entry/Global.h"

namespace Korvath {

void PressEventButton::OnPointerDown(const Engine::PointerEventData&) { Global::AssStatus = true; }
void PressEventButton::OnPointerUp(const Engine::PointerEventData&) { Global::AssStatus = false; }

}  // namespace Korvath
