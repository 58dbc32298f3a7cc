// A guard section of the stealth course, kept where its template places it. It
// shows its guard at its "WayPoints/EnemySpawn" node and, once the guard is
// attached, hands it the section's row (which starts the patrol).
#pragma once

#include "framework/entity/EntityManager.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityRef.h"

namespace Korvath {

class AssEnemy;

class AssassinateLevel final : public Entity {
public:
    static constexpr const char* EnemySpawnPath = "WayPoints/EnemySpawn";

    [[nodiscard]] const std::shared_ptr<AssassinateEntityData>& AssData() const { return m_Data; }
    // The attached guard, or null (not yet attached, or dead and hidden).
    [[nodiscard]] AssEnemy* Enemy() const;

protected:
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) override;

private:
    std::shared_ptr<AssassinateEntityData> m_Data;
    EntityRef<AssEnemy> m_Enemy;
};

void ShowAssassinateLevel(Framework::EntityManager& entities, std::shared_ptr<AssassinateEntityData> data);

}  // namespace Korvath
