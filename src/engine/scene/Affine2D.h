// A 2D affine transform: p' = (a·x + c·y + tx, b·x + d·y + ty).
#pragma once

#include "engine/core/Math.h"

#include <cmath>

namespace Korvath::Engine {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D FromTRS(Vector2 t, float degrees, Vector2 s) {
        const float r = degrees * Mathf::Deg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // The same transform for a rotation kept as a quaternion, without the angle:
    // the cosine and sine of its angle about z straight from its components.
    static Affine2D FromTRS(Vector2 t, const Quaternion& q, Vector2 s) {
        if (q.x == 0 && q.y == 0 && q.z == 0) return {s.x, 0, 0, s.y, t.x, t.y};
        const float along = 1.0f - 2.0f * (q.y * q.y + q.z * q.z), across = 2.0f * (q.w * q.z + q.x * q.y);
        const float length = std::sqrt(along * along + across * across);
        const float cs = length > 0 ? along / length : 1.0f, sn = length > 0 ? across / length : 0.0f;
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    [[nodiscard]] constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    [[nodiscard]] constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this ∘ o: apply o first, then this.
    [[nodiscard]] constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    [[nodiscard]] Affine2D Inverse() const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {};
        const float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
};

}  // namespace Korvath::Engine
