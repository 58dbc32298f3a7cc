/*
 * Gives a course section its guard. OnShow looks up the guard's role and requests the entity,
 * OnAttached later receives it and passes on the row, and Enemy() finds it again by the stored id.
 */
#include "game/modes/stealth/AssassinateLevel.h"

#include "engine/core/Log.h"
#include "game/data/DRRole.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/modes/stealth/AssEnemy.h"
#include "game/util/Utilities.h"

namespace Korvath {

void AssassinateLevel::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    m_Data = EntityData<AssassinateEntityData>();
    // Reset before the early return, so a section without data does not report an earlier guard.
    m_Enemy.Reset();
    if (!m_Data) return;
    SetName(Utilities::Text::Format("AssassinateLevel [{0}]", Id()));
    const int roleId = m_Data->AssassinateData->Enemy();
    const auto* roles = GameEntry::DataTable().GetDataTable<DRRole>();
    const DRRole* role = roles ? roles->GetDataRow(roleId) : nullptr;
    // A missing table ends here too. The section stays on screen, but the mode's role count falls
    // short and the run is never judged.
    if (role == nullptr) {
        Engine::Log::Error("Assassinate row {0}: the Role table has no row {1}; the section has no guard.",
                           m_Data->AssassinateData->Id(), roleId);
        return;
    }
    ShowAssEnemy(GameEntry::Entity(), std::make_shared<TrainerData>(EntityExtension::GenerateSerialId(), Id(), EnemySpawnPath, role));
}

void AssassinateLevel::OnHide(bool isShutdown, const std::any& userData) {
    m_Data.reset();
    m_Enemy.Reset();
    Entity::OnHide(isShutdown, userData);
}

void AssassinateLevel::OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) {
    Entity::OnAttached(child, parentPath, userData);
    auto* enemy = dynamic_cast<AssEnemy*>(&child);
    // Children that are not guards are left alone.
    if (enemy == nullptr) return;
    m_Enemy.Set(child.Id());
    // Runs inside the guard's own show, before it works out its patrol limits from the row.
    enemy->SetAssData(m_Data ? m_Data->AssassinateData : nullptr);
}

AssEnemy* AssassinateLevel::Enemy() const { return m_Enemy.Get(); }

// Its callers always pass a record. The section keeps the place its template gives it.
void ShowAssassinateLevel(Framework::EntityManager& entities, std::shared_ptr<AssassinateEntityData> data) {
    data->UseNativePosition = true;
    // Copied out first, because data is moved away in the call below.
    const std::string asset = data->AssassinateData->Template();
    EntityExtension::ShowNamedEntity<AssassinateLevel>(entities, std::string(Constant::Configs::BackgroundGroup),
                                                       Constant::AssetPriority::RoleAsset, std::move(data), asset);
}

}  // namespace Korvath
