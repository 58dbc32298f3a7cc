// The trainer at the recruiting stand: it beckons (the "Work" animation, variant
// 1) once every 10 seconds of its own frame time, the first time 10 seconds after
// it is shown.
#pragma once

#include "framework/entity/EntityManager.h"
#include "game/agents/Trainer.h"

namespace Korvath {

class RecruitTrainer final : public Trainer {
public:
    Engine::Routine PlayAnimationWorkCor();

protected:
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

private:
    float m_AnimationPlayInterval = 10.0f;
    float m_Timer = 0;
};

void ShowRecruitTrainer(Framework::EntityManager& entities, std::shared_ptr<TrainerData> data);

}  // namespace Korvath
