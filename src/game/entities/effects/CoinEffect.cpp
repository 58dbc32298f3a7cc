/*
 * On show, moves to the record's position, hands the timed part to the inherited Burst routine and
 * plays the sound; without a record it does none of this.
 */
#include "game/entities/effects/CoinEffect.h"

#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/session/SoundExtension.h"

namespace Korvath {

void CoinEffect::OnShow(const std::any& userData) {
    ParticleBurstEffect::OnShow(userData);
    if (!HasData()) return;
    CachedNode().SetPosition(Data()->Position);
    StartRoutine(Burst(Duration));
    (void)SoundExtension::PlaySound(Constant::Sound::GetCoin);
}

namespace EntityExtension {
void ShowEffectCoin(Framework::EntityManager& entities, std::shared_ptr<EffectData> data) {
    ShowEffect<CoinEffect>(entities, std::string(Constant::Configs::EffectsGroup), 90, std::move(data));
}
}  // namespace EntityExtension

}  // namespace Korvath
