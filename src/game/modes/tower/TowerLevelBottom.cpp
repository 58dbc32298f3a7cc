/*
 * Asks for a storey's wall entity and fits it to its record each time it is shown. OnInit finds
 * the renderer once; OnShow takes the record, sizes and tints the wall, then attaches it to the
 * parent the record names. Without a record OnShow stops early, and the wall stays unattached.
 */
#include "game/modes/tower/TowerLevelBottom.h"

#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/modes/tower/TowerLook.h"
#include "game/util/Utilities.h"

namespace Korvath {

void TowerLevelBottom::ShowTowerLevelBottom(std::shared_ptr<TowerLevelData> data) {
    EntityExtension::ShowEntity<TowerLevelBottom>(GameEntry::Entity(), std::string(Constant::Configs::BackgroundGroup), 90,
                                                  std::move(data));
}

void TowerLevelBottom::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    m_Renderer = CachedNode().GetComponent<Engine::SpriteRenderer>();
}

void TowerLevelBottom::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    m_Data = EntityData<TowerLevelData>();
    if (!m_Data) return;
    SetName(Utilities::Text::Format("TowerLevelBottom [{0}]", Id()));
    const float height = m_Data->Info.Height;
    // Only the height changes, the sprite's width is kept. A storey 4 high gets a wall 4 high and
    // its window at y 2.
    if (m_Renderer != nullptr) {
        m_Renderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
        m_Renderer->SetSize({m_Renderer->Size().x, height});
    }
    if (Engine::Node* window = CachedNode().Find("Window")) window->SetLocalPosition({0, height / 2, 0});
    TowerLook::Tint(CachedNode(), m_Data->Scale.x);
    // Position and scale are relative to the parent, so they are set after the attachment.
    GameEntry::Entity().AttachEntity(Id(), m_Data->ParentEntityId, m_Data->ParentTransformPath);
    CachedNode().SetLocalPosition(m_Data->Position);
    CachedNode().SetLocalScale(m_Data->Scale);
}

void TowerLevelBottom::OnHide(bool isShutdown, const std::any& userData) {
    m_Data.reset();
    Entity::OnHide(isShutdown, userData);
}

}  // namespace Korvath
