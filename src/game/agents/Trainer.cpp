/*
 * Dresses a staff character for its role and places it under a parent entity each time it is
 * shown. OnInit keeps the component pointers that later calls use, while m_Data is held only from
 * OnShow to OnHide. Subclasses run their animations through Routines(), SetBool and SetFloat.
 */
#include "game/agents/Trainer.h"

#include "game/entities/DepthOrder.h"
#include "game/entry/GameEntry.h"
#include "game/util/Utilities.h"

namespace Korvath {

void Trainer::OnInit(const std::any& userData) {
    AnimateEntity::OnInit(userData);
    m_RoleConfigs = CachedNode().GetComponent<RoleConfigs>();
    m_Routines = &CachedNode().AddComponent<Engine::RoutineHost>(GameEntry::Engine().Routines());
}

void Trainer::OnShow(const std::any& userData) {
    AnimateEntity::OnShow(userData);
    m_Data = EntityData<TrainerData>();
    // Without trainer data the entity is neither named, dressed nor attached, and Index() then
    // gives -1 and Role() null.
    if (!m_Data) return;
    SetName(Utilities::Text::Format("Trainer [{0}]", Id()));
    if (m_Data->Role != nullptr && ShouldChangeImage()) ChangeImages(*m_Data->Role);
    // Attached before the local position and scale are set, as those are relative to the parent.
    GameEntry::Entity().AttachEntity(Id(), m_Data->ParentEntityId, m_Data->ParentTransformPath);
    CachedNode().SetLocalPosition(m_Data->Position);
    CachedNode().SetLocalScale(m_Data->Scale);
    // Staff stand still (or pace sideways): ordered once, where they were placed.
    DepthOrder::Apply(CachedNode().GetComponent<Engine::SortingGroup>(), CachedNode());
}

void Trainer::ChangeImages(const DRRole& role) {
    if (m_RoleConfigs != nullptr) m_RoleConfigs->ChangeImages(role);
}

void Trainer::OnHide(bool isShutdown, const std::any& userData) {
    // Routines stop first, so none resumes after m_Data is gone.
    m_Routines->StopAll();
    m_Data.reset();
    if (m_RoleConfigs != nullptr) m_RoleConfigs->SetColor(Engine::Color::White());
    AnimateEntity::OnHide(isShutdown, userData);
}

void Trainer::SetBool(std::string_view name, bool value) const {
    if (Engine::Animator* animator = CachedAnimation()) animator->SetBool(name, value);
}

void Trainer::SetFloat(std::string_view name, float value) const {
    if (Engine::Animator* animator = CachedAnimation()) animator->SetFloat(name, value);
}

}  // namespace Korvath
