// The trainer at a reception desk: it stamps (the "Work" animation, variant 2)
// each time a registration at its desk completes. Two requests in quick
// succession run two routines that both set and clear "Work".
#pragma once

#include "framework/entity/EntityManager.h"
#include "game/agents/Trainer.h"

namespace Korvath {

class RegisteredTrainer final : public Trainer {
public:
    void PlayAnimationWork();
    Engine::Routine PlayAnimationWorkCor();

protected:
    void OnShow(const std::any& userData) override;
};

void ShowReceptionTrainer(Framework::EntityManager& entities, std::shared_ptr<TrainerData> data);

}  // namespace Korvath
