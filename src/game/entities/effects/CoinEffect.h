// The coin burst where income is collected: particles and the coin sound, then
// the effect hides itself. A free effect: it stands at the record's world position.
#pragma once

#include "engine/particles/ParticleSystem.h"
#include "framework/entity/EntityManager.h"
#include "game/entities/effects/EffectEntity.h"

namespace Korvath {

class CoinEffect : public EffectEntity {
public:
    static constexpr float Duration = 0.7f;

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;

private:
    Engine::Routine Play();
    Engine::ParticleSystem* m_Particles = nullptr;
};

namespace EntityExtension {
void ShowEffectCoin(Framework::EntityManager& entities, std::shared_ptr<EffectData> data);
}

}  // namespace Korvath
