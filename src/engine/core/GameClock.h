// Game time. The frame loop advances it once per frame; everything that waits
// "seconds of game time" reads it. Time scale 0 pauses the game but not the
// real-time clock that UI fades use.
#pragma once

#include <cstdint>

namespace Korvath::Engine {

class GameClock {
public:
    void Advance(double realSeconds) {
        m_RealDelta = static_cast<float>(realSeconds);
        m_Delta = static_cast<float>(realSeconds * m_TimeScale);
        m_Time += realSeconds * m_TimeScale;
        m_RealTime += realSeconds;
        ++m_FrameCount;
    }
    void SetTimeScale(double scale) { m_TimeScale = scale < 0 ? 0 : scale; }
    [[nodiscard]] double TimeScale() const { return m_TimeScale; }
    [[nodiscard]] float DeltaTime() const { return m_Delta; }
    [[nodiscard]] float UnscaledDeltaTime() const { return m_RealDelta; }
    [[nodiscard]] double Time() const { return m_Time; }
    [[nodiscard]] double RealTime() const { return m_RealTime; }
    [[nodiscard]] std::uint64_t FrameCount() const { return m_FrameCount; }

private:
    double m_TimeScale = 1.0;
    float m_Delta = 0;
    float m_RealDelta = 0;
    double m_Time = 0;
    double m_RealTime = 0;
    std::uint64_t m_FrameCount = 0;
};

}  // namespace Korvath::Engine
