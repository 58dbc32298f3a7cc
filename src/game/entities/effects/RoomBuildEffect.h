// The room-building sequence over a bought arena's plot: the clip "Room_Build"
// plays once through when the training area asks; the area waits for it and
// hides the effect.
#pragma once

#include "engine/anim/AnimationPlayer.h"
#include "framework/entity/EntityManager.h"
#include "game/entities/effects/EffectEntity.h"

namespace Korvath {

class RoomBuildEffect : public EffectEntity {
public:
    void PlayEffect();
    [[nodiscard]] Engine::WaitUntil WaitForPlayCompletion() const { return m_PlayCompleted.Wait(); }
    [[nodiscard]] bool IsPlayCompleted() const { return m_PlayCompleted.Get(); }
    // The training area being built; -1 without a record.
    [[nodiscard]] int Index() const;

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;

private:
    Engine::Routine Play();
    Engine::AnimationPlayer* m_CachedAnimation = nullptr;
    CompletionFlag m_PlayCompleted;
};

namespace EntityExtension {
void ShowEffectRoomBuild(Framework::EntityManager& entities, std::shared_ptr<BuildEffectData> data);
}

}  // namespace Korvath
