// The coin burst where income is collected: particles and the coin sound, then
// the effect hides itself. A free effect: it stands at the record's world position.
#pragma once

#include "framework/entity/EntityManager.h"
#include "game/entities/effects/ParticleBurstEffect.h"

namespace Korvath {

class CoinEffect : public ParticleBurstEffect {
public:
    static constexpr float Duration = 0.7f;

protected:
    void OnShow(const std::any& userData) override;
};

namespace EntityExtension {
void ShowEffectCoin(Framework::EntityManager& entities, std::shared_ptr<EffectData> data);
}

}  // namespace Korvath
