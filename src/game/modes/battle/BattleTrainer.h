// The trainer who opens the battle: shown at the scene's spawn point, he walks
// through his targets (local positions under his parent) at his speed, facing
// the way he goes, and stands still on the last one.
#pragma once

#include "game/agents/Trainer.h"

#include "engine/core/Math.h"

#include <span>
#include <vector>

namespace Korvath {

class BattleTrainer : public Trainer {
public:
    static constexpr float ArrivalDistance = 0.01f;

    [[nodiscard]] bool Moving() const { return m_Moving; }
    void MoveTo(float speed, int targetIndex, std::span<const Engine::Vector3> targets);

    // Shown in "Background" at priority 0 from its role's template.
    static void ShowBattleTrainer(std::shared_ptr<TrainerData> data);

protected:
    void OnUpdate(float elapsed, float realElapsed) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

private:
    bool m_Moving = false;
    std::vector<Engine::Vector3> m_Targets;
    int m_TargetIndex = 0;
    float m_Speed = 1;
};

}  // namespace Korvath
