#include "game/school/ArenaEffects.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"
#include "game/flow/AssetUtility.h"
#include "game/data/DRSound.h"
#include "game/flow/GameEntry.h"

namespace Korvath::ArenaEffects {

void ReplacePicture(Engine::SpriteRenderer& renderer, const DRDecorate& decoration) {
    const auto& names = decoration.ReplaceImageNames();
    if (!names || names->empty() || names->front().empty()) return;
    const std::string name = names->front();
    // The renderer is a node of an entity that may be hidden before the atlas
    // answers: hold the node weakly.
    Engine::NodeHandle node(&renderer.GetNode());
    Engine::SpriteRenderer* target = &renderer;
    GameEntry::Engine().Assets().LoadAsset(
        AssetUtility::GetSpriteAltasAsset("Scene"), Engine::AssetType::SpriteAtlas, 0,
        {.onSuccess =
             [node, target, name](const Engine::AssetHandle& asset, const std::any&) {
                 // A pooled (hidden) instance has put its own picture back already.
                 if (!node || !node->ActiveInHierarchy()) return;
                 auto sprite = asset->Atlas()->GetSprite(name);
                 if (!sprite) Engine::Log::Warning("Decoration sprite '{0}' is not in the Scene atlas.", name);
                 else target->SetSprite(std::move(sprite));
             }});
}

void ShowDecoration(int /*parentEntityId*/, std::string /*path*/, const DRDecorate& /*decoration*/, const Engine::Vector3& /*localPosition*/) {}

int ShowBuilt(int /*arenaId*/) { return 0; }

Engine::Routine PlayBuilt(int /*effectId*/) { co_return; }

int ShowFacilityBuild(int /*arenaId*/, std::string /*slotPath*/, int /*index*/) { return 0; }

Engine::Routine PlayFacilityBuild(int /*effectId*/) { co_await Engine::WaitForSeconds{2.0f}; }

bool IsAttached(int effectId, int parentEntityId) {
    if (effectId == 0) return true;
    const Framework::EntityLogic* parent = GameEntry::Entity().GetParentEntity(effectId);
    return parent != nullptr && parent->Id() == parentEntityId;
}

void Hide(int effectId) {
    auto& entities = GameEntry::Entity();
    if (effectId != 0 && (entities.HasEntity(effectId) || entities.IsLoadingEntity(effectId))) entities.HideEntity(effectId);
}

std::optional<int> PlaySound(int soundId) {
    const auto* table = GameEntry::DataTable().GetDataTable<DRSound>();
    const DRSound* row = table ? table->GetDataRow(soundId) : nullptr;
    if (row == nullptr) {
        Engine::Log::Warning("Can not load sound '{0}' from data table.", soundId);
        return std::nullopt;
    }
    Framework::PlaySoundParams params;
    params.priority = row->Priority();
    params.loop = row->Loop();
    params.volumeInSoundGroup = row->Volume();
    params.spatialBlend = row->SpatialBlend();
    return GameEntry::Sound().PlaySound(AssetUtility::GetSoundAsset(row->AssetName()), "Sound", 30, params);
}

void StopSound(int serialId) { GameEntry::Sound().StopSound(serialId); }

}  // namespace Korvath::ArenaEffects
