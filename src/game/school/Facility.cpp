/*
 * Gives the training stations of an arena their common life cycle and picks the class to show for
 * a record. ShowFacility hands the record to the entity manager; OnShow then takes it back,
 * attaches the station to its parent and sets its position and state. A subclass binds its picture
 * in OnInit, ApplyDecoration swaps that picture through a routine, and OnHide undoes the swap so
 * the instance can be shown again.
 */
#include "game/school/Facility.h"

#include "engine/core/Log.h"
#include "game/entry/AssetUtility.h"
#include "game/school/ArenaEffects.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/school/DartFacility.h"
#include "game/school/DoubleFacility.h"
#include "game/school/FireballFacility.h"
#include "game/util/Utilities.h"

namespace Korvath {

Engine::Vector3 Facility::TrainingPosition() const {
    return m_TransPosition != nullptr ? m_TransPosition->Position() : CachedNode().Position();
}

void Facility::BindPicture(Engine::SpriteRenderer* picture) {
    m_Picture = picture;
}

void Facility::ApplyDecoration(const DRDecorate& decoration, bool playEffect) {
    if (decoration.Type() != DecorationType::Facility) return;
    if (playEffect) ArenaEffects::ShowDecoration(Id(), {}, decoration, {});
    // The swap runs on this facility's own routine host, so hiding can stop it partway. The
    // authored sprite is handed along because OnHide needs it later.
    if (m_Picture != nullptr) m_Routines->StartRoutine(ArenaEffects::ReplacePicture(*m_Picture, decoration, m_OriginalPicture));
}

void Facility::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    m_TransPosition = CachedNode().Find("Position");
    if (m_TransPosition == nullptr) Engine::Log::Warning("{0}: facility has no 'Position' node.", AssetName());
    m_Routines = &CachedNode().AddComponent<Engine::RoutineHost>(GameEntry::Engine().Routines());
}

void Facility::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    m_Data = EntityData<FacilityData>();
    if (!m_Data) return;
    SetName(Utilities::Text::Format(NameFormat(), Id()));
    GameEntry::Entity().AttachEntity(Id(), m_Data->ParentEntityId, m_Data->ParentTransformPath);
    CachedNode().SetLocalPosition(m_Data->Position);
    if (!m_Data->UseNativeScale) CachedNode().SetLocalScale(m_Data->Scale);
    m_InUsing = false;
    m_Building = m_Data->IsBuilding;
}

void Facility::OnHide(bool isShutdown, const std::any& userData) {
    // Stopping the routines comes first: a swap still running could otherwise write the decorated
    // sprite after the authored one is back.
    m_Routines->StopAll();
    m_InUsing = false;
    if (m_Picture != nullptr && m_OriginalPicture) m_Picture->SetSprite(m_OriginalPicture);
    m_Data.reset();
    Entity::OnHide(isShutdown, userData);
}

void ShowFacility(Framework::EntityManager& entities, std::shared_ptr<FacilityData> data) {
    if (!data || data->Build == nullptr) {
        Engine::Log::Warning("Data is invalid.");
        return;
    }
    const std::string asset = AssetUtility::GetEntityAsset(data->Build->Template());
    const std::string group(Constant::Configs::BackgroundGroup);
    const int id = data->Id();
    const ArenaType type = data->Build->Type();
    // The id, asset and type are read before this move, because data is null after it.
    auto record = Entity::Wrap(std::move(data));
    switch (type) {
    case ArenaType::Dart: entities.ShowEntity<DartFacility>(id, asset, group, 90, std::move(record)); break;
    case ArenaType::Fireball: entities.ShowEntity<FireballFacility>(id, asset, group, 90, std::move(record)); break;
    case ArenaType::Double: entities.ShowEntity<DoubleFacility>(id, asset, group, 90, std::move(record)); break;
    default: entities.ShowEntity<Facility>(id, asset, group, 90, std::move(record)); break;
    }
}

}  // namespace Korvath
