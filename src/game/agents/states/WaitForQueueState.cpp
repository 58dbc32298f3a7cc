/*
 * Polls the area for a queue place and races that against a timeout. A queue index of -1 means no
 * place yet; once one is reserved, the same update method waits for the short walk to end and
 * enters QueueState.
 */
#include "game/agents/states/WaitForQueueState.h"

#include "game/agents/Trainee.h"
#include "game/agents/states/QueueState.h"
#include "game/agents/states/TraineeMoveState.h"
#include "game/school/QueueArea.h"

namespace Korvath {

void WaitForQueueState::OnEnter(Framework::Fsm<Trainee>& fsm) {
    m_Duration = fsm.Variables().GetFloat("EnqueueWaitDuration");
    m_Area = fsm.Owner().Area();
}

void WaitForQueueState::OnUpdate(Framework::Fsm<Trainee>& fsm, float elapsed, float /*realElapsed*/) {
    Trainee& owner = fsm.Owner();
    if (m_Area != nullptr && owner.QueueIndex() == -1) {
        // Asking comes before the timeout test, so a place that frees up in the last frame is
        // still taken.
        const int index = m_Area->Reserve(owner);
        if (index != -1) {
            owner.SetQueueIndex(index);
            const Engine::Vector3 end[] = {m_Area->GetQueueEndPosition(index)};
            owner.MoveWithoutPathFinding(owner.Speed(), end);
            // From here the timeout no longer applies, so a long walk to the queue's end can't
            // send the trainee away.
            m_Waiting = false;
            return;
        }
    } else if (m_Area != nullptr && owner.ReachedEndOfPath()) {
        ChangeState<QueueState>(fsm);
        return;
    }
    if (m_Waiting && m_WaitTime >= m_Duration) {
        fsm.Variables().SetInt("Destination", static_cast<int>(TraineeDestination::SpawnArea));
        ChangeState<TraineeMoveState>(fsm);
        return;
    }
    m_WaitTime += elapsed;
}

void WaitForQueueState::OnLeave(Framework::Fsm<Trainee>& /*fsm*/, bool /*isShutdown*/) {
    m_WaitTime = 0;
    m_Duration = 0;
    m_Waiting = true;
    m_Area = nullptr;
}

}  // namespace Korvath
