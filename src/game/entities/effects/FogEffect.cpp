/*
 * Attaches the puff to its parent without applying the record's scale, then runs the timed
 * particle burst that hides it.
 */
#include "game/entities/effects/FogEffect.h"

#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"

namespace Korvath {

void FogEffect::OnShow(const std::any& userData) {
    ParticleBurstEffect::OnShow(userData);
    // Without a record there is no parent to attach to, so no burst starts.
    if (!HasData()) return;
    AttachToParent(false);
    StartRoutine(Burst(Duration));
}

namespace EntityExtension {
void ShowEffectFog(Framework::EntityManager& entities, std::shared_ptr<ChildEntityData> data) {
    ShowEffect<FogEffect>(entities, std::string(Constant::Configs::EffectsGroup), 90, std::move(data));
}
}  // namespace EntityExtension

}  // namespace Korvath
