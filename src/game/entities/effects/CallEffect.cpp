/*
 * Starts its particles on show and lets their stop callback finish the effect. The callback is
 * registered at init and serves later shows of the same instance.
 */
#include "game/entities/effects/CallEffect.h"

#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"

namespace Korvath {

void CallEffect::OnInit(const std::any& userData) {
    EffectEntity::OnInit(userData);
    m_Particle = CachedNode().GetComponentInChildren<Engine::ParticleSystem>(true);
    if (m_Particle)
        m_Particle->SetStoppedCallback([this] {
            // Set before hiding, because OnHide resets the flag; the other way round it could stay
            // set into the next show.
            m_PlayCompleted.Set();
            HideSelf();
        });
}

void CallEffect::OnShow(const std::any& userData) {
    EffectEntity::OnShow(userData);
    if (!HasData()) return;
    AttachToParent(false);
    if (m_Particle) m_Particle->Play();
    else {
        // Without particles no callback comes, so the effect finishes here.
        m_PlayCompleted.Set();
        HideSelf();
    }
}

void CallEffect::OnHide(bool isShutdown, const std::any& userData) {
    EffectEntity::OnHide(isShutdown, userData);
    m_PlayCompleted.Reset();
}

namespace EntityExtension {
void ShowEffectCall(Framework::EntityManager& entities, std::shared_ptr<BattleRoleData> data) {
    ShowEffect<CallEffect>(entities, std::string(Constant::Configs::EffectsGroup), 90, std::move(data));
}
}  // namespace EntityExtension

}  // namespace Korvath
