// The sparkle over an arena part whose look a decoration changes: the record
// sizes the emitter and sets how many particles a second it emits; after a
// second the effect hides itself.
#pragma once

#include "framework/entity/EntityManager.h"
#include "game/entities/effects/ParticleBurstEffect.h"

namespace Korvath {

class DecorationEffect : public ParticleBurstEffect {
public:
    static constexpr float Duration = 1.0f;

protected:
    void OnShow(const std::any& userData) override;
};

namespace EntityExtension {
// Loads with priority 0, unlike every other effect.
void ShowEffectDecoration(Framework::EntityManager& entities, std::shared_ptr<DecorationEffectData> data);
}

}  // namespace Korvath
