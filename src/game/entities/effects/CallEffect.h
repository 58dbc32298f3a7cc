// The summoning flash where a fighter is called onto the battle field: the
// particles play out, then the effect reports completion and hides itself.
#pragma once

#include "engine/particles/ParticleSystem.h"
#include "framework/entity/EntityManager.h"
#include "game/entities/effects/EffectEntity.h"

namespace Korvath {

class CallEffect : public EffectEntity {
public:
    // Ends once this show's particles have stopped, although the effect hides
    // itself (and clears its flag) in the same moment.
    [[nodiscard]] Engine::WaitUntil WaitForCompletion() const { return m_PlayCompleted.Wait(); }
    [[nodiscard]] bool IsPlayCompleted() const { return m_PlayCompleted.Get(); }
    [[nodiscard]] std::shared_ptr<BattleRoleData> RoleData() const { return EntityData<BattleRoleData>(); }

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

private:
    Engine::ParticleSystem* m_Particle = nullptr;
    CompletionFlag m_PlayCompleted;
};

namespace EntityExtension {
void ShowEffectCall(Framework::EntityManager& entities, std::shared_ptr<BattleRoleData> data);
}

}  // namespace Korvath
