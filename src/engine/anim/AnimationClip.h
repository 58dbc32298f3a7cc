// An animation clip: keyed values for properties of a character's child nodes
// (local transform, sprite colour, active flag, sprite) over a length of time,
// and named events at points in that time. Clips are immutable once loaded and
// shared by every animator and player that uses them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Korvath::Engine {

enum class CurveProperty {
    PositionX,
    PositionY,
    EulerZ,
    ScaleX,
    ScaleY,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Active,
    Sprite,
};

// Active and Sprite change in steps and are never blended; the rest are floats.
[[nodiscard]] constexpr bool IsStepProperty(CurveProperty p) { return p == CurveProperty::Active || p == CurveProperty::Sprite; }

enum class KeyInterpolation { Linear, Step };

// Interpolation applies from this key to the next one.
struct Keyframe {
    float time = 0;
    float value = 0;  // for sprite curves: index into AnimationCurve::spriteNames
    KeyInterpolation interpolation = KeyInterpolation::Linear;
};

struct AnimationCurve {
    std::string path;  // child path below the animated node; "" is the node itself
    CurveProperty property = CurveProperty::PositionX;
    std::vector<Keyframe> keys;  // sorted by time, at least one
    std::vector<std::string> spriteNames;

    // Value at `time` (clamped to the first and last key).
    [[nodiscard]] float Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    // Clip time for an unwrapped playhead: wraps when looping, holds the end otherwise.
    [[nodiscard]] float SampleTime(float playhead, bool looping) const;
};

}  // namespace Korvath::Engine
