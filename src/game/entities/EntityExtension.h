// How the game shows entities: build a record, take an id from GenerateSerialId
// (−1, −2, −3, … for the life of the process), and call the Show operation of the
// entity's kind. The generic operations below serve them all; each kind's own
// operation (ShowTrainee, ShowEffectCoin, …) sits with its logic class and names
// the group and priority.
#pragma once

#include "engine/core/Log.h"
#include "framework/entity/EntityManager.h"
#include "game/data/DREntity.h"
#include "game/entities/Entity.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/GameEntry.h"

#include <memory>
#include <string>
#include <string_view>

namespace Korvath::EntityExtension {

[[nodiscard]] int GenerateSerialId();

// Entity-table kinds: the asset is the DREntity row of the record's type id, in
// the entities folder (or a sub-folder of it).
template <typename TLogic>
void ShowEntity(Framework::EntityManager& entities, const std::string& group, int priority,
                std::shared_ptr<EntityData> data, std::string_view folder = {}, bool effectsFolder = false) {
    if (!data) {
        Engine::Log::Warning("Data is invalid.");
        return;
    }
    const auto* table = GameEntry::DataTable().GetDataTable<DREntity>();
    const DREntity* row = table ? table->GetDataRow(data->TypeId()) : nullptr;
    if (row == nullptr) {
        Engine::Log::Warning("Can not load entity id '{0}' from data table.", data->TypeId());
        return;
    }
    const std::string name = folder.empty() ? row->AssetName() : std::string(folder) + "/" + row->AssetName();
    const std::string asset = effectsFolder ? AssetUtility::GetEffectAssets(name) : AssetUtility::GetEntityAsset(name);
    const int id = data->Id();
    entities.ShowEntity<TLogic>(id, asset, group, priority, Entity::Wrap(std::move(data)));
}

// Effects: the same, in the effects folder.
template <typename TLogic>
void ShowEffect(Framework::EntityManager& entities, const std::string& group, int priority,
                std::shared_ptr<EntityData> data, std::string_view folder = {}) {
    ShowEntity<TLogic>(entities, group, priority, std::move(data), folder, true);
}

// Kinds whose asset a data row names (a role's template, a building, a course section).
template <typename TLogic>
void ShowNamedEntity(Framework::EntityManager& entities, const std::string& group, int priority,
                     std::shared_ptr<EntityData> data, const std::string& assetName) {
    if (!data) {
        Engine::Log::Warning("Data is invalid.");
        return;
    }
    const int id = data->Id();
    entities.ShowEntity<TLogic>(id, AssetUtility::GetEntityAsset(assetName), group, priority, Entity::Wrap(std::move(data)));
}

// Characters shown from their role's template.
template <typename TLogic>
void ShowRoleEntity(Framework::EntityManager& entities, const std::string& group, int priority,
                    std::shared_ptr<TrainerData> data) {
    if (!data || data->Role == nullptr) {
        Engine::Log::Warning("Data is invalid.");
        return;
    }
    const std::string asset = data->Role->Template();
    ShowNamedEntity<TLogic>(entities, group, priority, std::move(data), asset);
}

}  // namespace Korvath::EntityExtension
