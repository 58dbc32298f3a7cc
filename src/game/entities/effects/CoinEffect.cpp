#include "game/entities/effects/CoinEffect.h"

#include "game/entities/EntityExtension.h"
#include "game/flow/Constant.h"
#include "game/flow/SoundExtension.h"

namespace Korvath {

void CoinEffect::OnInit(const std::any& userData) {
    EffectEntity::OnInit(userData);
    m_Particles = CachedNode().GetComponentInChildren<Engine::ParticleSystem>(true);
}

void CoinEffect::OnShow(const std::any& userData) {
    EffectEntity::OnShow(userData);
    if (!HasData()) return;
    CachedNode().SetPosition(Data()->Position);
    StartRoutine(Play());
}

Engine::Routine CoinEffect::Play() {
    if (m_Particles) m_Particles->Play();
    (void)SoundExtension::PlaySound(Constant::Sound::GetCoin);
    co_await Engine::WaitForSeconds{Duration};
    HideSelf();
}

namespace EntityExtension {
void ShowEffectCoin(Framework::EntityManager& entities, std::shared_ptr<EffectData> data) {
    ShowEffect<CoinEffect>(entities, std::string(Constant::Configs::EffectsGroup), 90, std::move(data));
}
}  // namespace EntityExtension

}  // namespace Korvath
