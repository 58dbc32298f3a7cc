/*
 * Configures the particle emitter from the record of the current show, then starts a burst that
 * ends in the effect hiding itself.
 */
#include "game/entities/effects/DecorationEffect.h"

#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"

namespace Korvath {

void DecorationEffect::OnShow(const std::any& userData) {
    ParticleBurstEffect::OnShow(userData);
    const auto record = EntityData<DecorationEffectData>();
    if (!record) return;
    AttachToParent(true);
    if (Engine::ParticleSystem* particles = Particles()) {
        // Both settings are written before the burst starts, so its particles come out with this
        // record's size and rate.
        particles->Settings().shapeScale = record->ShapeScale;
        particles->Settings().rateOverTime = static_cast<float>(record->ParticleCount);
    }
    StartRoutine(Burst(Duration));
}

namespace EntityExtension {
void ShowEffectDecoration(Framework::EntityManager& entities, std::shared_ptr<DecorationEffectData> data) {
    ShowEffect<DecorationEffect>(entities, std::string(Constant::Configs::EffectsGroup), 0, std::move(data));
}
}  // namespace EntityExtension

}  // namespace Korvath
