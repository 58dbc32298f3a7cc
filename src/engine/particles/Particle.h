// One live particle, as a ParticleSystem keeps it and hands it out for direct
// manipulation. Positions and velocities are in the system's simulation space
// (the node's local space, or the world).
#pragma once

#include "engine/core/Math.h"

namespace Korvath::Engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float remainingLifetime = 0;  // seconds; the particle dies at 0
    float startLifetime = 0;
    float startSize = 0;
    Color startColor = Color::White();

    // 0 at birth, 1 at death.
    [[nodiscard]] float LifeFraction() const {
        return startLifetime > 0 ? Mathf::Clamp01(1.0f - remainingLifetime / startLifetime) : 1.0f;
    }
};

}  // namespace Korvath::Engine
