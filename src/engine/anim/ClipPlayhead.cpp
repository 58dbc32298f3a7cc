/*
 * Advances a clip's unwrapped time and collects the events passed on the way, repeating them per
 * loop for looping clips. Time moves and the first-step flag clears even when no events are
 * wanted.
 */
#include "engine/anim/ClipPlayhead.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Korvath::Engine {

void ClipPlayhead::Step(const AnimationClip& clip, bool loop, float seconds, std::vector<AnimationEvent>* crossed) {
    const float from = time;
    const float to = time + std::max(0.0f, seconds);
    // Taken before the flag is cleared; it lets an event at time 0 fire on the first step.
    const bool inclusive = started;
    time = to;
    started = false;
    if (crossed == nullptr || clip.events.empty()) return;
    const auto after = [&](float t) { return inclusive ? t >= from : t > from; };
    if (!loop || clip.length <= 0) {
        for (const AnimationEvent& e : clip.events)
            if (after(e.time) && e.time <= to) crossed->push_back(e);
        return;
    }
    const float length = clip.length;
    // Within one pass of the clip the events come in their own (sorted) order.
    if (std::floor(from / length) == std::floor(to / length) && !inclusive) {
        const float base = std::floor(from / length) * length;
        for (const AnimationEvent& e : clip.events)
            if (base + e.time > from && base + e.time <= to) crossed->push_back(e);
        return;
    }
    std::vector<std::pair<float, const AnimationEvent*>> hits;
    for (const AnimationEvent& e : clip.events) {
        // Starts near the first repeat after the step's start. With length 2, an event at 0.5 and
        // a step from 1.8 to 4.6, k goes from 0 to 1 and hits fall at 2.5 and 4.5.
        float k = std::max(0.0f, std::floor((from - e.time) / length));
        while (!after(e.time + k * length)) k += 1;
        for (float at = e.time + k * length; at <= to; k += 1, at = e.time + k * length) hits.emplace_back(at, &e);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& hit : hits) crossed->push_back(*hit.second);
}

}  // namespace Korvath::Engine
