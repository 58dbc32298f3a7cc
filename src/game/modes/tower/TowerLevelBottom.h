// A storey's wall: its sprite stretched to the storey's height, its window
// halfway up. Attaches itself to the tower scene where the record places it.
#pragma once

#include "game/entities/Entity.h"
#include "game/entities/EntityData.h"

#include "engine/render/SpriteRenderer.h"

#include <memory>

namespace Korvath {

class TowerLevelBottom : public Entity {
public:
    [[nodiscard]] const std::shared_ptr<TowerLevelData>& LevelData() const { return m_Data; }

    // Shown in "Background" at priority 90 from the Entity table's row of the record (type 19).
    static void ShowTowerLevelBottom(std::shared_ptr<TowerLevelData> data);

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

private:
    Engine::SpriteRenderer* m_Renderer = nullptr;
    std::shared_ptr<TowerLevelData> m_Data;
};

}  // namespace Korvath
