// Gives a node routines that end when the node is hidden (becomes inactive in the
// hierarchy, this component is disabled) or destroyed: "hidden" ends them without
// resuming. The owner's name follows the node's name for the log.
#pragma once

#include "engine/routine/RoutineOwner.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"

namespace Korvath::Engine {

class RoutineHost : public Component {
public:
    explicit RoutineHost(RoutineScheduler& scheduler) : m_Scheduler(scheduler) {}

    // Refused with a warning while the node is inactive: the routine would
    // belong to something hidden.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle) { m_Scheduler.StopRoutine(handle); }
    void StopAll() { m_Owner.StopAll(); }
    [[nodiscard]] RoutineOwner& Owner() { return m_Owner; }

protected:
    void OnDisable() override { m_Owner.StopAll(); }
    void OnDestroy() override { m_Owner.StopAll(); }

private:
    RoutineScheduler& m_Scheduler;
    RoutineOwner m_Owner;
};

}  // namespace Korvath::Engine
