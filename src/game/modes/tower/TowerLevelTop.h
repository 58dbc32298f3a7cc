// A storey's top: the balcony a duellist stands on, a one-way platform. An
// enemy is placed at "Born" and walks to "End", where the player later lands.
// Culling a layer lets that layer's bodies fall through the balcony (a knocked
// enemy, a killed player); hiding the top restores both layers.
#pragma once

#include "game/entities/Entity.h"
#include "game/entities/EntityData.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/scene/Node.h"

#include <memory>

namespace Korvath {

class TowerLevelTop : public Entity {
public:
    [[nodiscard]] const std::shared_ptr<TowerLevelData>& LevelData() const { return m_Data; }
    [[nodiscard]] Engine::Node* PositionBorn() const { return m_PositionBorn; }
    [[nodiscard]] Engine::Node* PositionEnd() const { return m_PositionEnd; }
    [[nodiscard]] Engine::LayerMask ColliderMask() const { return m_Effector != nullptr ? m_Effector->ColliderMask() : 0; }

    void CullLayerEnemies();
    void RestoreLayerEnemies();
    void CullLayerRoles();
    void RestoreLayerRoles();
    // The crown over the tower's highest storey.
    void ShowRoof(bool show);

    // Shown in "Background" at priority 90 from the Entity table's row of the record (type 18).
    static void ShowTowerLevelTop(std::shared_ptr<TowerLevelData> data);

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

private:
    void Cull(int layer);
    void Restore(int layer);

    Engine::Node* m_PositionBorn = nullptr;
    Engine::Node* m_PositionEnd = nullptr;
    Engine::Node* m_Roof = nullptr;
    Engine::PlatformEffector2D* m_Effector = nullptr;
    Engine::BoxCollider2D* m_Collider = nullptr;
    std::shared_ptr<TowerLevelData> m_Data;
};

}  // namespace Korvath
