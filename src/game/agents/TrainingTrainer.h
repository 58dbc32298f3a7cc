// The trainer of an arena. It paces: after 5 idle seconds it walks 1.6 units to
// the right and back at 1 unit per second, then teaches (the "Work" animation,
// variant 0). The idle timer runs only while it is not walking, so the teaching
// animation falls inside the next idle phase.
#pragma once

#include "engine/core/Math.h"
#include "framework/entity/EntityManager.h"
#include "game/agents/Trainer.h"

#include <optional>
#include <vector>

namespace Korvath {

class TrainingTrainer final : public Trainer {
public:
    void StartMove();
    [[nodiscard]] bool Moving() const { return m_Moving; }
    [[nodiscard]] float MoveTimer() const { return m_MoveTimer; }
    Engine::Routine PlayAnimationTeachCor();

protected:
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

private:
    float m_RangeWidth = 1.6f;
    float m_MoveInterval = 5.0f;
    float m_MoveTimer = 0;
    bool m_Moving = false;
    std::optional<std::vector<Engine::Vector3>> m_Targets;
    int m_TargetIndex = 0;
    float m_Speed = 1.0f;
};

void ShowTrainingTrainer(Framework::EntityManager& entities, std::shared_ptr<TrainerData> data);

}  // namespace Korvath
