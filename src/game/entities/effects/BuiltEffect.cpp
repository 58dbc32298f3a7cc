/*
 * Plays a particle effect on request and signals its end through a flag. OnShow just attaches the
 * effect to its parent; PlayEffect starts the routine, and OnHide clears the flag so that the next
 * show can play again.
 */
#include "game/entities/effects/BuiltEffect.h"

#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"

namespace Korvath {

void BuiltEffect::OnInit(const std::any& userData) {
    EffectEntity::OnInit(userData);
    m_ParticleBuilt = CachedNode().GetComponentInChildren<Engine::ParticleSystem>(true);
}

void BuiltEffect::OnShow(const std::any& userData) {
    EffectEntity::OnShow(userData);
    if (!HasData()) return;
    AttachToParent(true);
}

void BuiltEffect::OnHide(bool isShutdown, const std::any& userData) {
    EffectEntity::OnHide(isShutdown, userData);
    m_Completion.Reset();
}

void BuiltEffect::PlayEffect() {
    if (m_Completion.Get()) return;
    StartRoutine(Play());
}

Engine::Routine BuiltEffect::Play() {
    if (m_ParticleBuilt) m_ParticleBuilt->Play();
    // Completion follows this fixed time, not the particles, so a waiter is released even when no
    // particle system was found.
    co_await Engine::WaitForSeconds{Duration};
    m_Completion.Set();
}

namespace EntityExtension {
void ShowEffectBuilt(Framework::EntityManager& entities, std::shared_ptr<ChildEntityData> data) {
    ShowEffect<BuiltEffect>(entities, std::string(Constant::Configs::EffectsGroup), 90, std::move(data));
}
}  // namespace EntityExtension

}  // namespace Korvath
