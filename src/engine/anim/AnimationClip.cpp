/*
 * Samples keyframe curves and maps a running playhead to a time inside a clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace Korvath::Engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than `time`. The early returns above guarantee one exists and has
    // a key before it. With keys (0, -20) and (0.4, 20), time 0.1 gives -20 + 40 * 0.25 = -10.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (a.interpolation == KeyInterpolation::Step || b.time <= a.time) return a.value;
    return a.value + (b.value - a.value) * ((time - a.time) / (b.time - a.time));
}

float AnimationClip::SampleTime(float playhead, bool looping) const {
    if (length <= 0) return 0;
    if (!looping) return std::clamp(playhead, 0.0f, length);
    // fmod keeps the playhead's sign: with length 1, -0.25 stays -0.25 and is then moved up to
    // 0.75.
    const float t = std::fmod(playhead, length);
    return t < 0 ? t + length : t;
}

}  // namespace Korvath::Engine
