/*
 * Does the arithmetic that tweens need on a variant of float, vector and colour. Binary operations
 * go through Combine, which visits the first operand and takes the same type out of the second, so
 * both must already hold the same alternative; Coerce is the step that gets them there. Lerp is
 * composed from the other three operations.
 */
#include "engine/tween/TweenValue.h"

#include <cassert>

namespace Korvath::Engine::TweenValues {

namespace {
// Channels are not clamped here, because Lerp passes through negative differences: alpha 1 to 0 at
// t 0.25 gives -1, then -0.25, then 0.75.
Color Plus(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color Times(const Color& a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }
Color Minus(const Color& a, const Color& b) { return Plus(a, Times(b, -1)); }

template <typename F>
TweenValue Combine(const TweenValue& a, const TweenValue& b, F&& f) {
    // With NDEBUG the assert is gone, and a mismatch then throws from std::get.
    assert(a.index() == b.index());  // bindings coerce authored values first
    return std::visit(
        [&](const auto& x) -> TweenValue {
            using T = std::decay_t<decltype(x)>;
            return f(x, std::get<T>(b));
        },
        a);
}
}  // namespace

TweenValue Add(const TweenValue& a, const TweenValue& b) {
    return Combine(a, b, [](const auto& x, const auto& y) -> TweenValue {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, Color>) return Plus(x, y);
        else return x + y;
    });
}

TweenValue Subtract(const TweenValue& a, const TweenValue& b) {
    return Combine(a, b, [](const auto& x, const auto& y) -> TweenValue {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, Color>) return Minus(x, y);
        else return x - y;
    });
}

TweenValue Multiply(const TweenValue& a, float k) {
    return std::visit(
        [k](const auto& x) -> TweenValue {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, Color>) return Times(x, k);
            else return x * k;
        },
        a);
}

// t is not limited to 0..1, so easing may overshoot: 10 to 20 at 1.1 gives 21.
TweenValue Lerp(const TweenValue& a, const TweenValue& b, float t) { return Add(a, Multiply(Subtract(b, a), t)); }

std::optional<TweenValue> Coerce(const TweenValue& value, const TweenValue& like) {
    if (value.index() == like.index()) return value;
    if (const float* f = std::get_if<float>(&value); f && std::holds_alternative<Vector3>(like))
        return Vector3{*f, *f, *f};
    if (const Vector3* v = std::get_if<Vector3>(&value); v && std::holds_alternative<Color>(like))
        return Color{v->x, v->y, v->z, 1};
    return std::nullopt;
}

}  // namespace Korvath::Engine::TweenValues
