// The one random source of the process. Every draw the game makes goes through
// it, so a run started with the same seed makes the same draws in the same order.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <random>

namespace Korvath::Engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    [[nodiscard]] static std::uint64_t CurrentSeed();
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();
    static Vector3 InsideUnitSphere();
    static Vector2 InsideUnitCircle();

    // Where the source stands, to go on later from the same draw.
    using State = std::mt19937_64;
    [[nodiscard]] static State Save() { return Engine(); }
    static void Restore(const State& state) { Engine() = state; }

private:
    static std::mt19937_64& Engine();
};

}  // namespace Korvath::Engine
