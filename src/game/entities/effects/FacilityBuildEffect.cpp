/*
 * Shows a progress bar as a child of the effect and fills it while the building clip plays. The
 * bar is requested in OnShow but becomes known only when OnAttached reports it, so Play waits for
 * that before it starts. Callers start the sequence with PlayEffect and then wait on the
 * completion flag.
 */
#include "game/entities/effects/FacilityBuildEffect.h"

#include "game/entities/ProgressBar.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"

namespace Korvath {

void FacilityBuildEffect::OnInit(const std::any& userData) {
    EffectEntity::OnInit(userData);
    m_CachedAnimation = CachedNode().GetComponentInChildren<Engine::AnimationPlayer>(true);
}

void FacilityBuildEffect::OnShow(const std::any& userData) {
    EffectEntity::OnShow(userData);
    if (!HasData()) return;
    AttachToParent(false);
    // Passing this effect's own id as the parent is what brings the bar back through OnAttached.
    auto bar = std::make_shared<ProgressBarData>(EntityExtension::GenerateSerialId(), Id(), 0.0f);
    bar->Position = {0, 1.1f, 0};
    bar->Scale = {2, 2, 2};
    ProgressBar::ShowProgressBar(std::move(bar));
}

void FacilityBuildEffect::OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) {
    EffectEntity::OnAttached(child, parentPath, userData);
    if (auto* bar = dynamic_cast<ProgressBar*>(&child)) m_ProgressBar = bar;
}

void FacilityBuildEffect::OnDetached(Framework::EntityLogic& child, const std::any& userData) {
    EffectEntity::OnDetached(child, userData);
    // Only the stored bar clears the pointer; another child leaving must not make Play lose it.
    if (&child == m_ProgressBar) m_ProgressBar = nullptr;
}

int FacilityBuildEffect::Index() const {
    const auto record = EntityData<BuildEffectData>();
    return record ? record->Index : -1;
}

void FacilityBuildEffect::PlayEffect(float duration) {
    // The reset swaps in a new cell, so a wait must be taken after this call to follow this run;
    // one taken earlier watches the previous cell.
    m_PlayCompleted.Reset();
    StartRoutine(Play(duration));
}

Engine::Routine FacilityBuildEffect::Play(float duration) {
    auto barShown = Engine::WaitUntil([this] { return m_ProgressBar != nullptr; });
    co_await std::move(barShown);
    if (m_CachedAnimation) m_CachedAnimation->Play(Constant::AnimationName::AnimationFacilityBuild);
    // This branch also keeps a zero duration away from the division below.
    if (duration <= 0) {
        if (m_ProgressBar) m_ProgressBar->UpdateProgress(1);
    } else {
        const Engine::GameClock& clock = GameEntry::Engine().Routines().Clock();
        const float rate = 1 / duration;
        float t = 0;
        while (t < duration) {
            const float dt = clock.DeltaTime();
            // Each frame adds its share of the duration: with 2 seconds the rate is 0.5, so a
            // frame of 0.1 seconds adds 0.05, and twenty such frames add up to 1.
            t += dt;
            // The bar may be hidden from outside mid-sequence.
            if (m_ProgressBar) m_ProgressBar->UpdateProgress(m_ProgressBar->Progress() + rate * dt);
            co_await Engine::NextFrame{};
        }
    }
    co_await Engine::WaitForSeconds{CompletionDelay};
    m_PlayCompleted.Set();
}

namespace EntityExtension {
void ShowEffectFacilityBuild(Framework::EntityManager& entities, std::shared_ptr<BuildEffectData> data) {
    ShowEffect<FacilityBuildEffect>(entities, std::string(Constant::Configs::EffectsGroup), 90, std::move(data));
}
}  // namespace EntityExtension

}  // namespace Korvath
