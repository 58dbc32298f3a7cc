/*
 * Takes every draw from one 64-bit Mersenne Twister, built on first use from the stored seed,
 * which is 1 until Seed() is called. Adding or reordering draws therefore changes the ones that
 * follow.
 */
#include "engine/core/Random.h"

namespace Korvath::Engine {
namespace {
std::uint64_t g_Seed = 1;
}

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(g_Seed);
    return engine;
}

void Random::Seed(std::uint64_t seed) {
    g_Seed = seed;
    Engine().seed(seed);
}

std::uint64_t Random::CurrentSeed() { return g_Seed; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Our own mapping rather than std::uniform_int_distribution, whose algorithm
    // differs between standard libraries: replays must match everywhere.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return minInclusive + static_cast<int>(Engine()() % span);
}

float Random::Value() {
    // The top 53 bits fit a double exactly; dividing by the largest such value lets the result
    // reach 1.
    return static_cast<float>(static_cast<double>(Engine()() >> 11) / static_cast<double>((1ull << 53) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        // Braces evaluate their arguments left to right, so x, y and z take their draws in a fixed
        // order on every compiler.
        const Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Points outside the ball are drawn again, which keeps the accepted ones evenly spread.
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

}  // namespace Korvath::Engine
