// Small value types shared by every engine module: vectors, a quaternion for
// rotations about the screen axis, colours and rectangles. World units are
// 100 design pixels; screen and design coordinates have their origin at the
// bottom-left with y up.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korvath::Engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison of each component; for computed values, Mathf::Approximately allows for
    // rounding.
    constexpr bool operator==(const Vector2&) const = default;
    [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root, which is enough for comparing lengths: compare it with the squared
    // limit.
    [[nodiscard]] constexpr float SqrMagnitude() const { return x * x + y * y; }
    [[nodiscard]] Vector2 Normalized() const {
        const float m = Magnitude();
        // A vector of length 1e-5 or less has no usable direction and gives zero rather than a
        // division by almost nothing.
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t is not clamped, unlike in Mathf::Lerp: 1.5 goes half the distance beyond b.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Explicit, so that a Vector2 becomes a Vector3 only where the code says so.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    [[nodiscard]] constexpr Vector2 XY() const { return {x, y}; }
    [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    [[nodiscard]] Vector3 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    // Multiplies component by component, which operator* does not offer for two vectors.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

// Rotations are kept as quaternions where saved data and templates store them;
// in 2D only the angle about z matters.
struct Quaternion {
    // The defaults mean no rotation, which Identity() relies on.
    float x = 0, y = 0, z = 0, w = 1;
    // A quaternion and its negation turn things the same way but compare unequal.
    constexpr bool operator==(const Quaternion&) const = default;
    static Quaternion FromEulerZ(float degrees) {
        // A quaternion holds the half angle, hence 360 instead of 180: 90 degrees gives half =
        // 0.785 and z = w = 0.707.
        const float half = degrees * std::numbers::pi_v<float> / 360.0f;
        return {0, 0, std::sin(half), std::cos(half)};
    }
    // Angle about z in degrees, in (-180, 180].
    [[nodiscard]] float EulerZ() const {
        // Full turns are lost: 270 degrees is stored as z = 0.707, w = -0.707, so atan2(-1, 0)
        // reads it back as -90.
        return std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z)) * 180.0f /
               std::numbers::pi_v<float>;
    }
    static constexpr Quaternion Identity() { return {}; }
};

struct Color {
    // Opaque white by default, the colour that leaves another unchanged when multiplied.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // "#rrggbb" or "#rrggbbaa"; anything else gives white.
    static Color FromHex(const char* hex);
};

struct Rect {
    // With y up, x and y are the bottom-left corner; width and height extend right and up from it.
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    [[nodiscard]] constexpr bool Contains(Vector2 p) const {
        // All four edges belong to the rectangle, so a point on the border of two neighbours is in
        // both.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    [[nodiscard]] constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    [[nodiscard]] constexpr float XMax() const { return x + width; }
    [[nodiscard]] constexpr float YMax() const { return y + height; }
    // Touching edges count.
    [[nodiscard]] constexpr bool Overlaps(const Rect& o) const {
        return x <= o.XMax() && XMax() >= o.x && y <= o.YMax() && YMax() >= o.y;
    }
};

namespace Mathf {
inline constexpr float Deg2Rad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float Rad2Deg = 180.0f / std::numbers::pi_v<float>;
// NaN fails both comparisons and comes back unchanged; lo must not exceed hi.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// A t outside 0 to 1 stays at a or b; LerpUnclamped goes past them.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself once it is within reach makes the value land exactly instead of
    // swinging around it: from 3 to 10 by 2 gives 5, 7, 9, 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000, and has a floor near 9.5e-7
    // so that values around zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
}  // namespace Mathf

}  // namespace Korvath::Engine
