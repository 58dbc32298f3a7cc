#include "game/entities/effects/DecorationEffect.h"

#include "game/entities/EntityExtension.h"
#include "game/flow/Constant.h"

namespace Korvath {

void DecorationEffect::OnInit(const std::any& userData) {
    EffectEntity::OnInit(userData);
    m_Particles = CachedNode().GetComponentInChildren<Engine::ParticleSystem>(true);
}

void DecorationEffect::OnShow(const std::any& userData) {
    EffectEntity::OnShow(userData);
    const auto record = EntityData<DecorationEffectData>();
    if (!record) return;
    AttachToParent(true);
    if (m_Particles) {
        m_Particles->Settings().shapeScale = record->ShapeScale;
        m_Particles->Settings().rateOverTime = static_cast<float>(record->ParticleCount);
    }
    StartRoutine(Play());
}

Engine::Routine DecorationEffect::Play() {
    if (m_Particles) m_Particles->Play();
    co_await Engine::WaitForSeconds{Duration};
    HideSelf();
}

namespace EntityExtension {
void ShowEffectDecoration(Framework::EntityManager& entities, std::shared_ptr<DecorationEffectData> data) {
    ShowEffect<DecorationEffect>(entities, std::string(Constant::Configs::EffectsGroup), 0, std::move(data));
}
}  // namespace EntityExtension

}  // namespace Korvath
