/*
 * Attaches the effect to its parent on show, but plays nothing until PlayEffect is called. The
 * completion flag is then set once the length of the clip has passed.
 */
#include "game/entities/effects/RoomBuildEffect.h"

#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"

namespace Korvath {

void RoomBuildEffect::OnInit(const std::any& userData) {
    EffectEntity::OnInit(userData);
    m_CachedAnimation = CachedNode().GetComponentInChildren<Engine::AnimationPlayer>(true);
}

void RoomBuildEffect::OnShow(const std::any& userData) {
    EffectEntity::OnShow(userData);
    if (!HasData()) return;
    AttachToParent(false);
}

int RoomBuildEffect::Index() const {
    const auto record = EntityData<BuildEffectData>();
    return record ? record->Index : -1;
}

void RoomBuildEffect::PlayEffect() {
    // Renewed before the routine starts, so a wait taken after PlayEffect cannot end on the
    // completion of an earlier run.
    m_PlayCompleted.Reset();
    StartRoutine(Play());
}

Engine::Routine RoomBuildEffect::Play() {
    const std::string_view clip = Constant::AnimationName::AnimationRoomBuild;
    float length = 0;
    // The length stays 0 when there is no animation player or the clip does not start, so the
    // sequence still completes and its waiters are not held up.
    if (m_CachedAnimation && m_CachedAnimation->Play(clip)) length = m_CachedAnimation->GetClipLength(clip);
    co_await Engine::WaitForSeconds{length};
    m_PlayCompleted.Set();
}

namespace EntityExtension {
void ShowEffectRoomBuild(Framework::EntityManager& entities, std::shared_ptr<BuildEffectData> data) {
    ShowEffect<RoomBuildEffect>(entities, std::string(Constant::Configs::EffectsGroup), 90, std::move(data));
}
}  // namespace EntityExtension

}  // namespace Korvath
