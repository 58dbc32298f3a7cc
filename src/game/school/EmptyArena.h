// What stands on a training area that has no arena yet: the plot with its build
// sign. The building routine of the area switches the sign off; a hide brings it
// back and rewinds the plot's tweens for the next show. A plot with nothing left
// to build (every kind of arena stands elsewhere) shows a lock and says why.
#pragma once

#include "framework/entity/EntityManager.h"
#include "game/entities/Entity.h"

#include <memory>

namespace Korvath {

class EmptyArena final : public Entity {
public:
    [[nodiscard]] int Index() const { return m_Data ? m_Data->Index : -1; }
    [[nodiscard]] bool RestoreLayer() const override { return false; }
    void HideBuildSign();
    void SetLocked(bool locked);

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

private:
    std::shared_ptr<EmptyAreaData> m_Data;
    Engine::Node* m_BuildPoint = nullptr;
    Engine::Node* m_Locked = nullptr;
};

void ShowEmptyArena(Framework::EntityManager& entities, std::shared_ptr<EmptyAreaData> data);

}  // namespace Korvath
