/*
 * Starts routines under the node's owner, and only while the component is active and enabled.
 */
#include "engine/routine/RoutineHost.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace Korvath::Engine {

RoutineHandle RoutineHost::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Routine not started: '{}' is inactive.", GetNode().Path());
        return {};
    }
    // Copied at each start, so a renamed node is logged under its new name from then on.
    m_Owner.SetName(GetNode().Name());
    return m_Scheduler.StartRoutine(m_Owner, std::move(routine));
}

}  // namespace Korvath::Engine
