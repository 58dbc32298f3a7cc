/*
 * Starts a walk on entry and polls for its end on each update, then either hides the trainee or
 * passes it on to wait for a queue place. The destination is read once, so changing the variable
 * during the walk does not redirect it.
 */
#include "game/agents/states/TraineeMoveState.h"

#include "game/agents/Trainee.h"
#include "game/agents/states/WaitForQueueState.h"
#include "game/entry/GameEntry.h"
#include "game/school/QueueArea.h"

namespace Korvath {

void TraineeMoveState::OnEnter(Framework::Fsm<Trainee>& fsm) {
    m_Destination = static_cast<TraineeDestination>(fsm.Variables().GetInt("Destination"));
    Trainee& owner = fsm.Owner();
    switch (m_Destination) {
        case TraineeDestination::SpawnArea: owner.LeaveClub(); break;
        case TraineeDestination::RegisteredArea: owner.MoveToReceptionArea(); break;
        case TraineeDestination::TrainingArea: owner.MoveToTrainingArea(); break;
        // Any other value, None included, has nowhere to walk to, so the trainee is hidden at
        // once.
        default: GameEntry::Entity().HideEntity(owner); break;
    }
}

void TraineeMoveState::OnUpdate(Framework::Fsm<Trainee>& fsm, float /*elapsed*/, float /*realElapsed*/) {
    Trainee& owner = fsm.Owner();
    if (!owner.ReachedEndOfPath()) return;
    if (m_Destination == TraineeDestination::SpawnArea) {
        GameEntry::Entity().HideEntity(owner);
        return;
    }
    if (m_Destination == TraineeDestination::RegisteredArea || m_Destination == TraineeDestination::TrainingArea) {
        // Stored before the change of state so that it is ready when the next state starts;
        // without an area it is 0.
        fsm.Variables().SetFloat("EnqueueWaitDuration", owner.Area() != nullptr ? owner.Area()->EnqueueWaitDuration() : 0.0f);
        ChangeState<WaitForQueueState>(fsm);
    }
}

void TraineeMoveState::OnLeave(Framework::Fsm<Trainee>& /*fsm*/, bool /*isShutdown*/) { m_Destination = TraineeDestination::None; }

}  // namespace Korvath
