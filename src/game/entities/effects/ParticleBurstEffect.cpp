/*
 * Finds the particle system once at init and plays it for a given time.
 */
#include "game/entities/effects/ParticleBurstEffect.h"

namespace Korvath {

void ParticleBurstEffect::OnInit(const std::any& userData) {
    EffectEntity::OnInit(userData);
    m_Particles = CachedNode().GetComponentInChildren<Engine::ParticleSystem>(true);
}

Engine::Routine ParticleBurstEffect::Burst(float seconds) {
    if (m_Particles) m_Particles->Play();
    // A hide during this wait stops the routine before HideSelf.
    co_await Engine::WaitForSeconds{seconds};
    HideSelf();
}

}  // namespace Korvath
