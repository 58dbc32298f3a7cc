// The building sequence of a new facility: a hammer at work over the place and a
// progress bar above it that fills over the building time; the arena waits for
// it and hides the effect (the bar, its child, goes with it).
#pragma once

#include "engine/anim/AnimationPlayer.h"
#include "framework/entity/EntityManager.h"
#include "game/entities/effects/EffectEntity.h"

namespace Korvath {

class ProgressBar;

class FacilityBuildEffect : public EffectEntity {
public:
    static constexpr float DefaultDuration = 2.0f;
    static constexpr float CompletionDelay = 0.1f;

    // Fills the bar over `duration` seconds once the bar has arrived; a duration
    // of 0 or less fills it at once.
    void PlayEffect(float duration = DefaultDuration);
    [[nodiscard]] Engine::WaitUntil WaitForPlayCompletion() const { return m_PlayCompleted.Wait(); }
    [[nodiscard]] bool IsPlayCompleted() const { return m_PlayCompleted.Get(); }
    // The facility being built; -1 without a record.
    [[nodiscard]] int Index() const;
    [[nodiscard]] ProgressBar* Bar() const { return m_ProgressBar; }

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) override;
    void OnDetached(Framework::EntityLogic& child, const std::any& userData) override;

private:
    Engine::Routine Play(float duration);

    Engine::AnimationPlayer* m_CachedAnimation = nullptr;
    // Set while the bar is attached; the manager detaches it before it goes.
    ProgressBar* m_ProgressBar = nullptr;
    CompletionFlag m_PlayCompleted;
};

namespace EntityExtension {
void ShowEffectFacilityBuild(Framework::EntityManager& entities, std::shared_ptr<BuildEffectData> data);
}

}  // namespace Korvath
