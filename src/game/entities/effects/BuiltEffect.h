// The sparkle when an arena's room is finished. Its owner plays it once per show
// and waits for it; the arena hides it.
#pragma once

#include "engine/particles/ParticleSystem.h"
#include "framework/entity/EntityManager.h"
#include "game/entities/effects/EffectEntity.h"

namespace Korvath {

class BuiltEffect : public EffectEntity {
public:
    static constexpr float Duration = 0.7f;

    // Does nothing once this show's sparkle has completed.
    void PlayEffect();
    // Ends when the sparkle of the current play has completed.
    [[nodiscard]] Engine::WaitUntil WaitForCompletion() const { return m_Completion.Wait(); }
    [[nodiscard]] bool IsCompleted() const { return m_Completion.Get(); }

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

private:
    Engine::Routine Play();
    Engine::ParticleSystem* m_ParticleBuilt = nullptr;
    CompletionFlag m_Completion;
};

namespace EntityExtension {
void ShowEffectBuilt(Framework::EntityManager& entities, std::shared_ptr<ChildEntityData> data);
}

}  // namespace Korvath
