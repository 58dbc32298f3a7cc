// The playhead of one clip: unwrapped seconds since the clip started, and the
// events a step of it crosses. An event fires when the playhead moves past its
// time: once per loop for looping clips, once in all for the others. The step is
// half-open, (from, to], so an event on a frame boundary fires exactly once; the
// first step after a start also takes the start time itself.
#pragma once

#include "engine/anim/AnimationClip.h"

#include <vector>

namespace Korvath::Engine {

struct ClipPlayhead {
    float time = 0;
    bool started = true;  // true until the first step

    // Moves the playhead by `seconds` (negative is treated as 0) and appends the
    // crossed events, in playhead order, to `crossed` when it is given.
    void Step(const AnimationClip& clip, bool loop, float seconds, std::vector<AnimationEvent>* crossed);
};

}  // namespace Korvath::Engine
