// Whatever routines belong to: a node (through RoutineHost), an entity, a form or
// a mode embeds one as a member. The name appears in the log when one of its
// routines fails. Destroying the owner stops all of its routines without
// resuming them; a routine may destroy its own owner while it runs.
#pragma once

#include "engine/routine/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvath::Engine {

class RoutineOwner {
public:
    explicit RoutineOwner(std::string name = "Routine owner") : m_Name(std::move(name)) {}
    ~RoutineOwner() { StopAll(); }
    RoutineOwner(const RoutineOwner&) = delete;
    RoutineOwner& operator=(const RoutineOwner&) = delete;

    [[nodiscard]] const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    // Ends every routine of this owner; none of them resumes again.
    void StopAll();
    [[nodiscard]] bool HasRunningRoutines() const;

private:
    friend class RoutineScheduler;
    std::string m_Name;
    std::weak_ptr<RoutineScheduler*> m_Scheduler;  // expires with the scheduler
    std::vector<RoutineHandle> m_Routines;        // may hold ended ones until pruned
};

}  // namespace Korvath::Engine
