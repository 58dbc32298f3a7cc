// A finger on the screen, in design coordinates (origin bottom-left; 1080 × 1920
// or larger on one side, ScreenFit). The mouse is finger 0 on desktop.
#pragma once

#include "engine/core/Math.h"

namespace Korvath::Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame, in design pixels.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Korvath::Engine
