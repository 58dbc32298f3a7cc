#include "game/agents/states/QueueState.h"

#include "game/agents/Trainee.h"
#include "game/agents/states/ReceptionState.h"
#include "game/agents/states/TrainState.h"
#include "game/entry/GameEntry.h"
#include "game/school/BusinessMode.h"
#include "game/school/BaseArena.h"
#include "game/school/RegisteredArea.h"

namespace Korvath {

void QueueState::OnEnter(Framework::Fsm<Trainee>& fsm) {
    m_Enqueuing = true;
    m_Quiet.reset();
    Trainee& owner = fsm.Owner();
    if (owner.Enqueue() && dynamic_cast<RegisteredArea*>(owner.Area()) != nullptr) {
        if (BusinessMode* business = Trainee::Business()) (void)business->RemoveTrainee(owner.Id());
    }
}

void QueueState::OnUpdate(Framework::Fsm<Trainee>& fsm, float /*elapsed*/, float /*realElapsed*/) {
    Trainee& owner = fsm.Owner();
    // A machine that woke itself (a frame of another length) wakes its trainee.
    owner.WakeUp();
    QueueArea* area = owner.Area();
    if (area == nullptr) return;
    if (m_Enqueuing) {
        if (owner.ReachedEndOfPath()) {
            owner.LookAt(area->Orientation() == Direction::Left ? -1 : +1);
            m_Enqueuing = false;
        }
        return;
    }
    if (owner.QueueOrder() != 0) {
        // Unseen, a trainee sent again and again to the place it stands on sleeps
        // until its order changes: the areas stand still, so its place is the same.
        const bool seen = GameEntry::App().Loop().Seen();
        // Its order cannot have changed while no queue of the area did: a frame
        // that ended waiting (or asleep) ends so again.
        const std::uint64_t revision = area->QueueRevision();
        const Quiet quiet{revision, owner.QueueIndex(), owner.QueueOrder()};
        if (m_Quiet == quiet) {
            if (!owner.WalkParked()) {
                // Standing still, its frames change nothing until something wakes it.
                if (!seen && !owner.Moving()) owner.Sleep();
                return;
            }
            if (!seen) {
                owner.KeepParkedWalk();
                owner.Sleep();
                return;
            }
        }
        m_Quiet.reset();
        const int order = area->GetQueueOrder(owner);
        if (owner.WalkParked()) {
            if (!seen && order == m_ParkedOrder) {
                owner.KeepParkedWalk();
                m_Quiet = quiet;
                owner.Sleep();
                return;
            }
            owner.SettleQueueWalk();
        }
        if (order == owner.QueueOrder()) {
            m_Quiet = quiet;
            if (!seen && !owner.Moving()) owner.Sleep();
            return;
        }
        const Engine::Vector3 head = area->GetQueueStartPosition(owner.QueueIndex());
        if (Engine::Vector3::Distance(owner.CachedNode().Position(), head) > owner.NextWayPointDistance()) {
            area->UpdateTraineePosition(owner, order);
            if (!seen && owner.RearmedInPlace() && owner.ParkWalk()) m_ParkedOrder = order;
        } else if (owner.ReachedEndOfPath()) {
            owner.SetQueueOrder(order);
        }
        return;
    }
    if (dynamic_cast<RegisteredArea*>(area) != nullptr) {
        ChangeState<ReceptionState>(fsm);
        return;
    }
    // At the head of an arena's queue it waits, retrying each frame, for a free facility.
    const BaseArena* arena = owner.TrainingArena();
    if (arena != nullptr && arena->HasFreePosition()) ChangeState<TrainState>(fsm);
}

void QueueState::OnLeave(Framework::Fsm<Trainee>& fsm, bool /*isShutdown*/) {
    fsm.Owner().WakeUp();
    fsm.Owner().SettleQueueWalk();
    m_Enqueuing = false;
    m_Quiet.reset();
}

}  // namespace Korvath
