// The values a tween can drive, and a binding that reads and writes one of them
// on some target. Bindings are how a tween stays ignorant of the classes it
// animates: a transform, a sprite, or a UI element whose adapter lives elsewhere.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

#include <functional>
#include <optional>
#include <variant>

namespace Korvath::Engine {

using TweenValue = std::variant<float, Vector3, Color>;

struct TweenBinding {
    std::function<TweenValue()> get;
    std::function<void(const TweenValue&)> set;
    // When set, the tween is killed once this node is gone instead of writing to it.
    std::optional<NodeHandle> target;
};

namespace TweenValues {
// a + (b − a) × t, with a and b of the same alternative.
[[nodiscard]] TweenValue Lerp(const TweenValue& a, const TweenValue& b, float t);
[[nodiscard]] TweenValue Add(const TweenValue& a, const TweenValue& b);
[[nodiscard]] TweenValue Subtract(const TweenValue& a, const TweenValue& b);
[[nodiscard]] TweenValue Multiply(const TweenValue& a, float k);
// Converts an authored value to the alternative of `like`: a number becomes a
// uniform vector, a vector becomes an opaque colour. Nothing else converts.
[[nodiscard]] std::optional<TweenValue> Coerce(const TweenValue& value, const TweenValue& like);
}  // namespace TweenValues

}  // namespace Korvath::Engine
