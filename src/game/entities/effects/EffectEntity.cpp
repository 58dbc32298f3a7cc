/*
 * Ties an effect's routines to its current show: they start under one owner, and hiding stops that
 * owner before the base class hides the entity. Derived effects call the base OnShow first, then
 * attach themselves and start their routines.
 */
#include "game/entities/effects/EffectEntity.h"

#include "game/entry/GameEntry.h"

namespace Korvath {

void EffectEntity::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    m_Routines.SetName(Name());
}

void EffectEntity::OnHide(bool isShutdown, const std::any& userData) {
    m_Routines.StopAll();
    Entity::OnHide(isShutdown, userData);
}

Engine::RoutineHandle EffectEntity::StartRoutine(Engine::Routine routine) {
    return GameEntry::Engine().Routines().StartRoutine(m_Routines, std::move(routine));
}

void EffectEntity::AttachToParent(bool applyScale) {
    const auto record = EntityData<ChildEntityData>();
    if (!record) return;
    GameEntry::Entity().AttachEntity(Id(), record->ParentEntityId, record->ParentTransformPath);
    // Position and scale are local values, so they are set after attaching, when the node already
    // hangs under its parent.
    CachedNode().SetLocalPosition(record->Position);
    if (applyScale) CachedNode().SetLocalScale(record->Scale);
}

void EffectEntity::HideSelf() { GameEntry::Entity().HideEntity(Id()); }

}  // namespace Korvath
