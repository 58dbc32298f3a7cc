/*
 * Controls game speed through the clock's time scale, which is also the only pause state.
 */
#include "framework/base/BaseComponent.h"

namespace Korvath::Framework {

void BaseComponent::SetGameSpeed(float speed) {
    if (speed < 0) speed = 0;
    m_Clock.SetTimeScale(speed);
}

void BaseComponent::PauseGame() {
    // Pausing twice would otherwise save 0 as the speed to resume to.
    if (IsGamePaused()) return;
    m_SpeedBeforePause = GameSpeed();
    SetGameSpeed(0);
}

}  // namespace Korvath::Framework
