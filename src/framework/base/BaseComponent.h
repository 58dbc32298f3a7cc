// The framework's base settings: the frame rate the app loop aims at, the game
// speed (the game clock's time scale; pausing is speed 0 and remembers the speed
// to resume to), and the request to shut the application down.
#pragma once

#include "engine/core/GameClock.h"

namespace Korvath::Framework {

class BaseComponent {
public:
    explicit BaseComponent(Engine::GameClock& clock) : m_Clock(clock) {}

    [[nodiscard]] int FrameRate() const { return m_FrameRate; }
    void SetFrameRate(int framesPerSecond) { m_FrameRate = framesPerSecond < 1 ? 1 : framesPerSecond; }

    [[nodiscard]] float GameSpeed() const { return static_cast<float>(m_Clock.TimeScale()); }
    void SetGameSpeed(float speed);
    [[nodiscard]] bool IsGamePaused() const { return GameSpeed() <= 0; }
    [[nodiscard]] bool IsNormalGameSpeed() const { return GameSpeed() == 1; }
    void PauseGame();
    void ResumeGame() { SetGameSpeed(m_SpeedBeforePause); }
    void ResetNormalGameSpeed() { SetGameSpeed(1); }

    void Shutdown() { m_ShutdownRequested = true; }
    [[nodiscard]] bool ShutdownRequested() const { return m_ShutdownRequested; }

private:
    Engine::GameClock& m_Clock;
    int m_FrameRate = 30;
    float m_SpeedBeforePause = 1;
    bool m_ShutdownRequested = false;
};

}  // namespace Korvath::Framework
