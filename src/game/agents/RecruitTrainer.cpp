#include "game/agents/RecruitTrainer.h"

#include "game/entities/AgentKinds.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/util/Utilities.h"

namespace Korvath {

void RecruitTrainer::OnShow(const std::any& userData) {
    Trainer::OnShow(userData);
    SetName(Utilities::Text::Format("Recruit Trainer [{0}]", Id()));
}

// The timer keeps its value: a trainer shown again goes on counting.
void RecruitTrainer::OnHide(bool isShutdown, const std::any& userData) { Trainer::OnHide(isShutdown, userData); }

void RecruitTrainer::OnUpdate(float elapsed, float realElapsed) {
    Trainer::OnUpdate(elapsed, realElapsed);
    if (m_Timer >= m_AnimationPlayInterval) {
        Routines().StartRoutine(PlayAnimationWorkCor());
        m_Timer = 0;
    } else {
        m_Timer += elapsed;
    }
}

Engine::Routine RecruitTrainer::PlayAnimationWorkCor() {
    SetBool("Work", true);
    SetFloat("Type", 1);
    // A named wait: a non-trivial temporary inside a co_await is freed twice by g++ 12.
    auto work = WaitForAnimationCompleted("Work");
    co_await std::move(work);
    SetBool("Work", false);
}

void ShowRecruitTrainer(Framework::EntityManager& entities, std::shared_ptr<TrainerData> data) {
    const DRRole* role = data ? data->Role : nullptr;
    ShowAgent(entities, AgentKinds::RecruitTrainer, std::move(data), role);
}

}  // namespace Korvath
