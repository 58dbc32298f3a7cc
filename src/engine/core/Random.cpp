/*
 * Draws numbers from two seeded streams, one for logic and one for looks, with mappings written
 * out here so that equal seeds give equal results. The Range overloads and the shape draws all
 * consume the same engine, so changing how many draws one makes shifts every later result.
 */
#include "engine/core/Random.h"

namespace Korvath::Engine {
namespace {

std::uint64_t g_Seed = 1;

// The looks' seed: another stream than the logic's for every seed (splitmix64's finaliser).
std::uint64_t LooksSeed(std::uint64_t seed) {
    // Unsigned sums and products wrap modulo 2^64 by definition, so the result is the same on
    // every platform.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

int RandomSource::Range(int minInclusive, int maxExclusive) {
    // An empty range consumes no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Our own mapping rather than std::uniform_int_distribution, whose algorithm
    // differs between standard libraries: replays must match everywhere.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return minInclusive + static_cast<int>(m_Engine() % span);
}

float RandomSource::Value() {
    // The top 53 bits fit a double exactly; dividing by 2^53 - 1 makes 1 itself reachable.
    return static_cast<float>(static_cast<double>(m_Engine() >> 11) / static_cast<double>((1ull << 53) - 1));
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector3 RandomSource::InsideUnitSphere() {
    for (;;) {
        // Braces evaluate left to right, which fixes the order of the three draws. Points outside
        // the sphere are redrawn, so the number of draws varies.
        const Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector2 RandomSource::InsideUnitCircle() {
    for (;;) {
        const Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

RandomSource& Random::Logic() {
    static RandomSource source(g_Seed);
    return source;
}

RandomSource& Random::Looks() {
    static RandomSource source(LooksSeed(g_Seed));
    return source;
}

void Random::Seed(std::uint64_t seed) {
    g_Seed = seed;
    Logic().Seed(seed);
    Looks().Seed(LooksSeed(seed));
}

std::uint64_t Random::CurrentSeed() { return g_Seed; }

}  // namespace Korvath::Engine
