#include "game/agents/Trainer.h"

#include "engine/render/SpriteRenderer.h"
#include "game/flow/GameEntry.h"
#include "game/util/ResourceCacheComponent.h"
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
    if (!m_Data) return;
    SetName(Utilities::Text::Format("Trainer [{0}]", Id()));
    if (m_Data->Role != nullptr && ShouldChangeImage()) ChangeImages(*m_Data->Role);
    GameEntry::Entity().AttachEntity(Id(), m_Data->ParentEntityId, m_Data->ParentTransformPath);
    CachedNode().SetLocalPosition(m_Data->Position);
    CachedNode().SetLocalScale(m_Data->Scale);
}

void Trainer::ChangeImages(const DRRole& role) {
    if (m_RoleConfigs == nullptr) return;
    const auto& icons = role.Icon();
    const auto& r = m_RoleConfigs->Renderers();
    // Head, body, then both arms and both legs share one sprite each.
    const std::pair<int, std::array<Engine::SpriteRenderer*, 2>> parts[] = {
        {0, {r[0], nullptr}}, {1, {r[1], nullptr}}, {2, {r[2], r[3]}}, {3, {r[4], r[5]}}};
    for (const auto& [icon, renderers] : parts) {
        if (icon >= static_cast<int>(icons.size())) break;
        for (Engine::SpriteRenderer* renderer : renderers) {
            if (renderer == nullptr) continue;
            Engine::NodeHandle node(&renderer->GetNode());
            GameEntry::ResourceCache().LoadSpriteFromRole(
                icons[icon], [node, renderer](const std::string&, const ResourceCacheComponent::Sprite& sprite, const std::string&) {
                    if (node) renderer->SetSprite(sprite);
                });
        }
    }
}

void Trainer::OnHide(bool isShutdown, const std::any& userData) {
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
