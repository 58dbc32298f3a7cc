/*
 * Prepares the opening street section when it is shown, requests the hero for it and passes orders
 * on to him. OnShow only asks for the hero; OnAttached records his id once he arrives, so until
 * then AssHero is null and the forwarding methods do nothing. While the section is shown, OnUpdate
 * moves the sky along with the camera.
 */
#include "game/modes/stealth/AssassinateStart.h"

#include "engine/core/Log.h"
#include "game/camera/BICamera.h"
#include "game/data/DRRole.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/modes/stealth/Hero.h"
#include "game/util/Utilities.h"

namespace Korvath {

void AssassinateStart::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    m_Data = EntityData<AssassinateEntityData>();
    // The section can be shown again, so a hero id from an earlier show must not answer for this
    // one.
    m_Hero.Reset();
    if (!m_Data) return;
    SetName(Utilities::Text::Format("AssassinateStart [{0}]", Id()));
    if (Engine::Node* sky = CachedNode().Find("Sky")) m_Sky = sky->Handle();
    const auto* roles = GameEntry::DataTable().GetDataTable<DRRole>();
    const DRRole* role = roles ? roles->GetDataRow(HeroRoleId) : nullptr;
    if (role == nullptr) {
        Engine::Log::Error("Role table has no row {0}: the stealth run has no hero.", HeroRoleId);
        return;
    }
    // The section's own id and the spawn path go into the record, which ties the hero to this
    // section.
    ShowAssHero(GameEntry::Entity(), std::make_shared<TrainerData>(EntityExtension::GenerateSerialId(), Id(), RoleSpawnPath, role));
}

void AssassinateStart::OnHide(bool isShutdown, const std::any& userData) {
    m_Data.reset();
    m_Hero.Reset();
    Entity::OnHide(isShutdown, userData);
}

void AssassinateStart::OnUpdate(float elapsed, float realElapsed) {
    Entity::OnUpdate(elapsed, realElapsed);
    Engine::Node* sky = m_Sky.Get();
    const BICamera* camera = GameEntry::MoveCamera();
    if (sky == nullptr || camera == nullptr) return;
    Engine::Vector3 position = sky->Position();
    // Only x follows the camera; the sky keeps its own height and depth.
    position.x = camera->GetPosition().x;
    sky->SetPosition(position);
}

void AssassinateStart::OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) {
    Entity::OnAttached(child, parentPath, userData);
    if (dynamic_cast<Hero*>(&child) != nullptr) m_Hero.Set(child.Id());
}

Hero* AssassinateStart::AssHero() const { return m_Hero.Get(); }

// Without a hero the callback is dropped and never runs, so a caller must not count on it.
void AssassinateStart::HeroAttack(std::function<void()> callback, float distance) const {
    if (Hero* hero = AssHero()) hero->Attack(std::move(callback), distance);
}

void AssassinateStart::KillHero(std::function<void()> callback) const {
    if (Hero* hero = AssHero()) hero->KillHero(std::move(callback));
}

bool AssassinateStart::IsHeroAttacking() const {
    const Hero* hero = AssHero();
    return hero != nullptr && hero->Attacking();
}

// Its callers always pass a record.
void ShowAssassinateStart(Framework::EntityManager& entities, std::shared_ptr<AssassinateEntityData> data) {
    // Copied out first: data is moved in the argument list below, and the order in which arguments
    // are evaluated is not fixed.
    const std::string asset = data->AssassinateData->Template();
    EntityExtension::ShowNamedEntity<AssassinateStart>(entities, std::string(Constant::Configs::BackgroundGroup),
                                                       Constant::AssetPriority::RoleAsset, std::move(data), asset);
}

}  // namespace Korvath
