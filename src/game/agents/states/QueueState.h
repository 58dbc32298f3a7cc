// A trainee standing in a queue: it faces along the queue, moves up as the
// trainees ahead leave, and at the head registers (reception) or trains.
#pragma once

#include "framework/fsm/Fsm.h"

#include <cstdint>
#include <optional>

namespace Korvath {

class Trainee;

class QueueState final : public Framework::FsmState<Trainee> {
public:
    void OnEnter(Framework::Fsm<Trainee>& fsm) override;
    void OnUpdate(Framework::Fsm<Trainee>& fsm, float elapsed, float realElapsed) override;
    void OnLeave(Framework::Fsm<Trainee>& fsm, bool isShutdown) override;

private:
    bool m_Enqueuing = false;
    // The queue order the parked walk was sent for.
    int m_ParkedOrder = -1;
    // What the last frame that ended waiting (or asleep) saw: the area's queue
    // revision, the trainee's place and its order.
    struct Quiet {
        std::uint64_t revision = 0;
        int index = -1;
        int order = -1;
        bool operator==(const Quiet&) const = default;
    };
    std::optional<Quiet> m_Quiet;
};

}  // namespace Korvath
