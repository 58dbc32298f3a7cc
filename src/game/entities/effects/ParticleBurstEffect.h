// An effect whose whole look is its particle system: shown, it plays the
// particles for a fixed time and then hides itself.
#pragma once

#include "engine/particles/ParticleSystem.h"
#include "game/entities/effects/EffectEntity.h"

namespace Korvath {

class ParticleBurstEffect : public EffectEntity {
protected:
    void OnInit(const std::any& userData) override;
    // Plays the particles, waits `seconds` and hides the effect.
    Engine::Routine Burst(float seconds);
    [[nodiscard]] Engine::ParticleSystem* Particles() const { return m_Particles; }

private:
    Engine::ParticleSystem* m_Particles = nullptr;
};

}  // namespace Korvath
