// A smoke puff under a parent's node (a trainee's jump, a summoned fighter):
// particles for half a second, then the effect hides itself.
#pragma once

#include "engine/particles/ParticleSystem.h"
#include "framework/entity/EntityManager.h"
#include "game/entities/effects/EffectEntity.h"

namespace Korvath {

class FogEffect : public EffectEntity {
public:
    static constexpr float Duration = 0.5f;

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;

private:
    Engine::Routine Play();
    Engine::ParticleSystem* m_Particles = nullptr;
};

namespace EntityExtension {
void ShowEffectFog(Framework::EntityManager& entities, std::shared_ptr<ChildEntityData> data);
}

}  // namespace Korvath
