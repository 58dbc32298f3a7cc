/*
 * Starts the decoration, building and unlocking effects as entities and lets routines wait for the
 * building and unlocking ones. A caller keeps the id a show function returns, waits until
 * IsSettled is true, runs the matching Play routine and then calls Hide. No effect is stored here:
 * the id is looked up in the entity manager at each step, so an effect that is gone or never
 * loaded lets the steps pass instead of blocking the build. ReplacePicture stands apart: it swaps
 * a sprite and hands the authored one to its owner.
 */
#include "game/school/ArenaEffects.h"

#include "engine/core/Log.h"
#include "game/entities/EntityExtension.h"
#include "game/entities/effects/BuiltEffect.h"
#include "game/entities/effects/DecorationEffect.h"
#include "game/entities/effects/FacilityBuildEffect.h"
#include "game/entities/effects/RoomBuildEffect.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/SoundExtension.h"
#include "game/util/ResourceCacheComponent.h"

namespace Korvath::ArenaEffects {

namespace {

using ShowBuildEffect = void (*)(Framework::EntityManager&, std::shared_ptr<BuildEffectData>);

int ShowBuildSequence(int typeId, int parentId, std::string path, int index, ShowBuildEffect show) {
    auto data = std::make_shared<BuildEffectData>(EntityExtension::GenerateSerialId(), typeId, parentId, std::move(path), index);
    // The id is read before the move, because data is null once it has been handed to show.
    const int id = data->Id();
    show(GameEntry::Entity(), std::move(data));
    return id;
}

// The building effects play on demand and report their completion through a wait.
template <typename TEffect, Engine::WaitUntil (TEffect::*Wait)() const>
Engine::Routine PlayAndWait(int effectId) {
    // Looked up only when the routine runs. With no such effect the routine ends at once, so the
    // awaiting sequence carries on without it.
    auto* effect = GameEntry::Entity().template Find<TEffect>(effectId);
    if (effect == nullptr) co_return;
    effect->PlayEffect();
    auto completion = (effect->*Wait)();
    co_await std::move(completion);
}

}  // namespace

Engine::Routine ReplacePicture(Engine::SpriteRenderer& renderer, const DRDecorate& decoration,
                               std::shared_ptr<const Engine::Sprite>& original) {
    const auto& names = decoration.ReplaceImageNames();
    // Only the first name counts: an empty first name changes nothing, even if more names follow.
    if (!names || names->empty() || names->front().empty()) co_return;
    // A copy, so that neither the wait below nor the later load reads the row again.
    const std::string name = names->front();
    auto pictureShown = Engine::WaitUntil([&renderer] { return renderer.GetSprite() != nullptr; });
    co_await std::move(pictureShown);
    // Kept only the first time. When a second decoration replaces the first, the renderer already
    // shows a replacement, and storing that would lose the authored picture.
    if (!original) original = renderer.GetSprite();
    // The answer may come after the owner was hidden: hold the node weakly and
    // leave a pooled (inactive) one alone, its hide has put its picture back.
    Engine::NodeHandle node(&renderer.GetNode());
    // The raw pointer is used only after the node handle has been checked, since the renderer
    // belongs to that node.
    Engine::SpriteRenderer* target = &renderer;
    GameEntry::ResourceCache().LoadSpriteFromScene(
        name, [node, target](const std::string& sprite, const ResourceCacheComponent::Sprite& loaded, const std::string&) {
            if (!node || !node->ActiveInHierarchy()) return;
            if (!loaded) Engine::Log::Warning("Decoration sprite '{0}' is not in the Scene atlas.", sprite);
            else target->SetSprite(loaded);
        });
}

void ShowDecoration(int parentEntityId, std::string path, const DRDecorate& decoration, const Engine::Vector3& localPosition) {
    auto data = std::make_shared<DecorationEffectData>(EntityExtension::GenerateSerialId(), Constant::Entity::EffectDecoration,
                                                       parentEntityId, std::move(path), decoration.PCount(), decoration.PScale());
    data->Position = localPosition;
    data->Scale = {1, 1, 1};
    EntityExtension::ShowEffectDecoration(GameEntry::Entity(), std::move(data));
}

int ShowRoomBuild(int sceneId, std::string areaPath, int index) {
    return ShowBuildSequence(Constant::Entity::EffectRoomBuild, sceneId, std::move(areaPath), index, EntityExtension::ShowEffectRoomBuild);
}

Engine::Routine PlayRoomBuild(int effectId) { return PlayAndWait<RoomBuildEffect, &RoomBuildEffect::WaitForPlayCompletion>(effectId); }

int ShowBuilt(int arenaId) {
    auto data = std::make_shared<ChildEntityData>(EntityExtension::GenerateSerialId(), Constant::Entity::EffectBuilt, arenaId);
    data->UseNativeRotation = true;
    const int id = data->Id();
    EntityExtension::ShowEffectBuilt(GameEntry::Entity(), std::move(data));
    return id;
}

Engine::Routine PlayBuilt(int effectId) { return PlayAndWait<BuiltEffect, &BuiltEffect::WaitForCompletion>(effectId); }

int ShowFacilityBuild(int arenaId, std::string slotPath, int index) {
    return ShowBuildSequence(Constant::Entity::EffectFacilityBuild, arenaId, std::move(slotPath), index,
                             EntityExtension::ShowEffectFacilityBuild);
}

Engine::Routine PlayFacilityBuild(int effectId) { return PlayAndWait<FacilityBuildEffect, &FacilityBuildEffect::WaitForPlayCompletion>(effectId); }

// False while the effect is still loading or is not yet under this parent, so a wait on it goes
// on. Id 0 and an id the entity manager no longer knows both count as settled.
bool IsSettled(int effectId, int parentEntityId) {
    auto& entities = GameEntry::Entity();
    if (effectId == 0 || (!entities.HasEntity(effectId) && !entities.IsLoadingEntity(effectId))) return true;
    const Framework::EntityLogic* parent = entities.GetParentEntity(effectId);
    return parent != nullptr && parent->Id() == parentEntityId;
}

// Does nothing for id 0 or an effect already gone, so a sequence may call it without checking. An
// effect that is still loading is hidden too.
void Hide(int effectId) {
    auto& entities = GameEntry::Entity();
    if (effectId != 0 && (entities.HasEntity(effectId) || entities.IsLoadingEntity(effectId))) entities.HideEntity(effectId);
}

std::optional<int> PlaySound(int soundId) { return SoundExtension::PlaySound(soundId); }

void StopSound(int serialId) { GameEntry::Sound().StopSound(serialId); }

}  // namespace Korvath::ArenaEffects
