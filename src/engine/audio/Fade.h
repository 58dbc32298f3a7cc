// A linear gain ramp over seconds of real time: fade-ins go 0 → 1, fade-outs from
// the current gain to 0, after which the item stops.
#pragma once

#include <algorithm>

namespace Korvath::Engine {

struct Fade {
    float from = 1;
    float to = 1;
    float duration = 0;
    float elapsed = 0;

    [[nodiscard]] float Gain() const {
        if (duration <= 0 || elapsed >= duration) return to;
        return from + (to - from) * (elapsed / duration);
    }
    [[nodiscard]] bool Done() const { return elapsed >= duration; }
    void Advance(float seconds) { elapsed = std::min(elapsed + std::max(seconds, 0.0f), std::max(duration, 0.0f)); }
};

}  // namespace Korvath::Engine
