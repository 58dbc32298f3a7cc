// A smoke puff under a parent's node (a trainee's jump, a summoned fighter):
// particles for half a second, then the effect hides itself.
#pragma once

#include "framework/entity/EntityManager.h"
#include "game/entities/effects/ParticleBurstEffect.h"

namespace Korvath {

class FogEffect : public ParticleBurstEffect {
public:
    static constexpr float Duration = 0.5f;

protected:
    void OnShow(const std::any& userData) override;
};

namespace EntityExtension {
void ShowEffectFog(Framework::EntityManager& entities, std::shared_ptr<ChildEntityData> data);
}

}  // namespace Korvath
