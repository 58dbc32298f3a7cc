/*
 * Runs one balcony: finds its parts once, places it from its record at each show, and opens or
 * closes its platform to a layer by editing the effector's collider mask. Attaching hands it to
 * the tower scene, which reads LevelData and decides on the roof, so both must be ready before
 * that call.
 */
#include "game/modes/tower/TowerLevelTop.h"

#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/modes/tower/TowerLook.h"
#include "game/util/Utilities.h"

#include "engine/core/Log.h"

namespace Korvath {

void TowerLevelTop::ShowTowerLevelTop(std::shared_ptr<TowerLevelData> data) {
    EntityExtension::ShowEntity<TowerLevelTop>(GameEntry::Entity(), std::string(Constant::Configs::BackgroundGroup), 90,
                                               std::move(data));
}

void TowerLevelTop::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    m_PositionBorn = CachedNode().Find("Born");
    m_PositionEnd = CachedNode().Find("End");
    m_Roof = CachedNode().Find("Roof");
    m_Effector = CachedNode().GetComponent<Engine::PlatformEffector2D>();
    m_Collider = CachedNode().GetComponent<Engine::BoxCollider2D>();
    // A missing part is logged and the top still shows. "Roof" is not asked for, since ShowRoof
    // does without it.
    if (m_PositionBorn == nullptr || m_PositionEnd == nullptr || m_Effector == nullptr || m_Collider == nullptr)
        Engine::Log::Error("{0} needs \"Born\", \"End\", a BoxCollider2D and a PlatformEffector2D: no enemy can stand on it.", AssetName());
}

void TowerLevelTop::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    m_Data = EntityData<TowerLevelData>();
    if (!m_Data) return;
    SetName(Utilities::Text::Format("TowerLevelTop [{0}]", Id()));
    // Hidden before the attachment, because the scene turns the roof on for the highest storey
    // when the top attaches. Done later, this would take that crown off again.
    ShowRoof(false);
    TowerLook::Tint(CachedNode(), m_Data->Scale.x);
    GameEntry::Entity().AttachEntity(Id(), m_Data->ParentEntityId, m_Data->ParentTransformPath);
    CachedNode().SetLocalPosition(m_Data->Position);
    CachedNode().SetLocalScale(m_Data->Scale);
}

// The masks are put back here so that a cull from one duel does not last into another show of the
// same object.
void TowerLevelTop::OnHide(bool isShutdown, const std::any& userData) {
    RestoreLayerEnemies();
    RestoreLayerRoles();
    m_Data.reset();
    Entity::OnHide(isShutdown, userData);
}

void TowerLevelTop::ShowRoof(bool show) {
    if (m_Roof != nullptr) m_Roof->SetActive(show);
}

// Clears this layer's bit and leaves the others as they are: with a bit of 4, a mask of 14 becomes
// 10, and Restore makes it 14 again. A negative layer id has no bit and is ignored.
void TowerLevelTop::Cull(int layer) {
    if (m_Effector != nullptr && layer >= 0) m_Effector->SetColliderMask(m_Effector->ColliderMask() & ~Engine::PhysicsLayers::Bit(layer));
}

void TowerLevelTop::Restore(int layer) {
    if (m_Effector != nullptr && layer >= 0) m_Effector->SetColliderMask(m_Effector->ColliderMask() | Engine::PhysicsLayers::Bit(layer));
}

void TowerLevelTop::CullLayerEnemies() { Cull(Constant::Layer::EnemyLayerId()); }
void TowerLevelTop::RestoreLayerEnemies() { Restore(Constant::Layer::EnemyLayerId()); }
void TowerLevelTop::CullLayerRoles() { Cull(Constant::Layer::RoleLayerId()); }
void TowerLevelTop::RestoreLayerRoles() { Restore(Constant::Layer::RoleLayerId()); }

}  // namespace Korvath
