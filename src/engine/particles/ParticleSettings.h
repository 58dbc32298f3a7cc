// The authored description of a particle effect: how long and how much it
// emits, where and in which direction particles start, how they move, fade and
// shrink, and how many may live at once. Plain data; a ParticleSystem plays it.
#pragma once

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Korvath::Engine {

enum class ParticleShape { Point, Circle, Box };
enum class SimulationSpace { Local, World };

struct ParticleBurst {
    float time = 0;  // seconds into each emission cycle
    int count = 0;
};

struct ColorKey {
    float time = 0;  // 0..1 of a particle's life
    Color color;
};

struct SizeKey {
    float time = 0;  // 0..1 of a particle's life
    float value = 1;
};

struct FloatRange {
    float min = 0, max = 0;
};

struct ParticleSettings {
    float duration = 1;  // seconds of one emission cycle
    bool looping = false;
    bool playOnAwake = true;
    int maxParticles = 100;
    SimulationSpace simulationSpace = SimulationSpace::Local;

    FloatRange lifetime{1, 1};
    FloatRange startSpeed{1, 1};  // world units per second
    FloatRange startSize{0.1f, 0.1f};  // world units
    Color startColor = Color::White();

    // Start direction in degrees (0 = +x, 90 = up), and the full angle of the
    // cone around it that directions are drawn from.
    float direction = 90;
    float spread = 0;
    ParticleShape shape = ParticleShape::Point;
    float radius = 0.5f;       // circle; particles start inside it and fly outwards
    Vector2 boxSize{1, 1};     // box; particles start inside it
    Vector3 shapeScale{1, 1, 1};
    Vector2 gravity{0, 0};     // world units per second², in world space

    float rateOverTime = 0;  // particles per second
    std::vector<ParticleBurst> bursts;

    // Multipliers over a particle's life; empty = constant 1.
    std::vector<ColorKey> colorOverLifetime;
    std::vector<SizeKey> sizeOverLifetime;

    std::string sprite;  // optional sprite name; untextured quads without one
    std::string sortingLayer = "Default";
    int orderInLayer = 0;
    bool lit = true;  // false: the global light leaves it bright
};

// Gradient and curve look-ups, clamped to their first and last keys.
[[nodiscard]] Color EvaluateColorKeys(const std::vector<ColorKey>& keys, float t);
[[nodiscard]] float EvaluateSizeKeys(const std::vector<SizeKey>& keys, float t);

}  // namespace Korvath::Engine
