/*
 * Names a desk trainer after its entity id, shows it through ShowAgent with the role found in its
 * data, and plays its gesture as a routine that sets "Work", waits for the clip to end and clears
 * it again.
 */
#include "game/agents/RegisteredTrainer.h"

#include "game/entities/AgentKinds.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/util/Utilities.h"

namespace Korvath {

void RegisteredTrainer::OnShow(const std::any& userData) {
    Trainer::OnShow(userData);
    SetName(Utilities::Text::Format("RegisteredTrainer [{0}]", Id()));
}

void RegisteredTrainer::PlayAnimationWork() { Routines().StartRoutine(PlayAnimationWorkCor()); }

Engine::Routine RegisteredTrainer::PlayAnimationWorkCor() {
    SetBool("Work", true);
    SetFloat("Type", 2);
    // A named wait: a non-trivial temporary inside a co_await is freed twice by g++ 12.
    auto work = WaitForAnimationCompleted("Work");
    co_await std::move(work);
    SetBool("Work", false);
}

void ShowReceptionTrainer(Framework::EntityManager& entities, std::shared_ptr<TrainerData> data) {
    // Read before the move below, which empties data; null data gives a null role.
    const DRRole* role = data ? data->Role : nullptr;
    ShowAgent(entities, AgentKinds::ReceptionTrainer, std::move(data), role);
}

}  // namespace Korvath
