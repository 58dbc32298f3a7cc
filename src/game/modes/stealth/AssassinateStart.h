// The first section of the stealth course: the scenery where the run begins. It
// shows the hero at its "WayPoints/RoleSpawn" node and keeps him once attached.
// Its "Sky" node (the night sky and the moon) stays under the camera for the
// whole run, so the sky never repeats as the street goes by.
#pragma once

#include "framework/entity/EntityManager.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityRef.h"

#include <functional>

namespace Korvath {

class Hero;

class AssassinateStart final : public Entity {
public:
    static constexpr int HeroRoleId = 3;
    static constexpr const char* RoleSpawnPath = "WayPoints/RoleSpawn";

    [[nodiscard]] const std::shared_ptr<AssassinateEntityData>& AssData() const { return m_Data; }
    // The attached hero, or null (not yet attached, or caught and hidden).
    [[nodiscard]] Hero* AssHero() const;
    void HeroAttack(std::function<void()> callback, float distance) const;
    void KillHero(std::function<void()> callback) const;
    [[nodiscard]] bool IsHeroAttacking() const;

protected:
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

private:
    std::shared_ptr<AssassinateEntityData> m_Data;
    Engine::NodeHandle m_Sky;
    EntityRef<Hero> m_Hero;
};

void ShowAssassinateStart(Framework::EntityManager& entities, std::shared_ptr<AssassinateEntityData> data);

}  // namespace Korvath
