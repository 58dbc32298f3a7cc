#include "game/agents/Trainer.h"

#include "engine/render/SpriteRenderer.h"
#include "game/flow/GameEntry.h"
#include "game/util/Utilities.h"

namespace Korvath {

void Trainer::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    m_Animator = CachedNode().GetComponentInChildren<Engine::Animator>(true);
    m_Routines = &CachedNode().AddComponent<Engine::RoutineHost>(GameEntry::Engine().Routines());
}

void Trainer::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    m_Data = EntityData<TrainerData>();
    if (!m_Data) return;
    SetName(Utilities::Text::Format("Trainer [{0}]", Id()));
    if (m_Data->Role != nullptr && ShouldChangeImage()) ChangeImages(*m_Data->Role);
    GameEntry::Entity().AttachEntity(Id(), m_Data->ParentEntityId, m_Data->ParentTransformPath);
    CachedNode().SetLocalPosition(m_Data->Position);
    CachedNode().SetLocalScale(m_Data->Scale);
}

void Trainer::ChangeImages(const DRRole& /*role*/) {}

void Trainer::OnHide(bool isShutdown, const std::any& userData) {
    m_Routines->StopAll();
    m_Data.reset();
    Entity::OnHide(isShutdown, userData);
}

Engine::WaitUntil Trainer::WaitForAnimationCompleted(std::string state) const {
    const Engine::Animator* animator = m_Animator;
    return Engine::WaitUntil([animator, state = std::move(state)] { return animator == nullptr || animator->IsStateCompleted(state); });
}

void Trainer::SetBool(std::string_view name, bool value) const {
    if (m_Animator != nullptr) m_Animator->SetBool(name, value);
}

void Trainer::SetFloat(std::string_view name, float value) const {
    if (m_Animator != nullptr) m_Animator->SetFloat(name, value);
}

}  // namespace Korvath
