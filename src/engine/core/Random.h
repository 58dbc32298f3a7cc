// The random sources of the process. Every draw the game's logic makes goes
// through the one logic source, so a run started with the same seed makes the
// same draws in the same order. What is only seen (particles, a camera's shake)
// draws from a source of its own, seeded with it: whether the school is watched
// never moves the draws its logic makes.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <random>

namespace Korvath::Engine {

// One stream of draws.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) : m_Engine(seed) {}
    void Seed(std::uint64_t seed) { m_Engine.seed(seed); }
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();
    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle();

    using State = std::mt19937_64;
    [[nodiscard]] const State& Save() const { return m_Engine; }
    void Restore(const State& state) { m_Engine = state; }

private:
    std::mt19937_64 m_Engine;
};

class Random {
public:
    // Seeds the logic source with the seed, the looks with one drawn from it.
    static void Seed(std::uint64_t seed);
    [[nodiscard]] static std::uint64_t CurrentSeed();
    // Draws of the logic source (see RandomSource).
    static int Range(int minInclusive, int maxExclusive) { return Logic().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return Logic().Range(minInclusive, maxInclusive); }
    static float Value() { return Logic().Value(); }
    static Vector3 InsideUnitSphere() { return Logic().InsideUnitSphere(); }
    static Vector2 InsideUnitCircle() { return Logic().InsideUnitCircle(); }

    // Where the logic source stands, to go on later from the same draw.
    using State = RandomSource::State;
    [[nodiscard]] static State Save() { return Logic().Save(); }
    static void Restore(const State& state) { Logic().Restore(state); }

    // The source of what is only seen: nothing the logic decides may draw from it.
    [[nodiscard]] static RandomSource& Looks();

private:
    static RandomSource& Logic();
};

}  // namespace Korvath::Engine
