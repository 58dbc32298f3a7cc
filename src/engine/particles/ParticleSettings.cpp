/*
 * Reads a colour or size curve at time t. Outside the keys' range the nearest end key holds;
 * inside it, the two neighbouring keys are interpolated.
 */
#include "engine/particles/ParticleSettings.h"

#include <algorithm>

namespace Korvath::Engine {

namespace {
template <typename Key, typename Value, typename Lerp>
Value EvaluateKeys(const std::vector<Key>& keys, float t, Value constant, Value Key::*field, Lerp lerp) {
    if (keys.empty()) return constant;
    if (t <= keys.front().time) return keys.front().*field;
    if (t >= keys.back().time) return keys.back().*field;
    // Needs keys sorted by time. t lies strictly between the first and last key here, so next has
    // a key before it. Sizes 2 at 0.5 and 1 at 1 give 2 + (1 - 2) * 0.5 = 1.5 at t = 0.75.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    return span > 0 ? lerp(a.*field, b.*field, (t - a.time) / span) : a.*field;
}
}  // namespace

Color EvaluateColorKeys(const std::vector<ColorKey>& keys, float t) {
    return EvaluateKeys(keys, t, Color::White(), &ColorKey::color, [](const Color& a, const Color& b, float f) { return Color::Lerp(a, b, f); });
}

float EvaluateSizeKeys(const std::vector<SizeKey>& keys, float t) {
    return EvaluateKeys(keys, t, 1.0f, &SizeKey::value, [](float a, float b, float f) { return a + (b - a) * f; });
}

}  // namespace Korvath::Engine
