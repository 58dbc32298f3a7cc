#include "game/entities/effects/FogEffect.h"

#include "game/entities/EntityExtension.h"
#include "game/flow/Constant.h"

namespace Korvath {

void FogEffect::OnInit(const std::any& userData) {
    EffectEntity::OnInit(userData);
    m_Particles = CachedNode().GetComponentInChildren<Engine::ParticleSystem>(true);
}

void FogEffect::OnShow(const std::any& userData) {
    EffectEntity::OnShow(userData);
    if (!HasData()) return;
    AttachToParent(false);
    StartRoutine(Play());
}

Engine::Routine FogEffect::Play() {
    if (m_Particles) m_Particles->Play();
    co_await Engine::WaitForSeconds{Duration};
    HideSelf();
}

namespace EntityExtension {
void ShowEffectFog(Framework::EntityManager& entities, std::shared_ptr<ChildEntityData> data) {
    ShowEffect<FogEffect>(entities, std::string(Constant::Configs::EffectsGroup), 90, std::move(data));
}
}  // namespace EntityExtension

}  // namespace Korvath
