// A trainee lent a facility at the head of an arena's queue: it jumps onto the
// facility and trains for the arena's teaching time (which includes the jump),
// is paid the arena's teaching income, jumps off and walks out of the school.
#pragma once

#include "framework/fsm/Fsm.h"

namespace Korvath {

class Trainee;

class TrainState final : public Framework::FsmState<Trainee> {
public:
    void OnEnter(Framework::Fsm<Trainee>& fsm) override;
    void OnUpdate(Framework::Fsm<Trainee>& fsm, float elapsed, float realElapsed) override;
    void OnLeave(Framework::Fsm<Trainee>& fsm, bool isShutdown) override;

    // The trainee is off the facility: it walks out to its street end.
    void LeaveSchool(Framework::Fsm<Trainee>& fsm);
    // True from entering until the teaching time is up.
    [[nodiscard]] bool Training() const { return m_Training; }

private:
    float m_Timer = 0;
    float m_Duration = 0;
    // The frame time of the updates its trainee sleeps through.
    float m_SleptElapsed = 0;
    Trainee* m_Trainee = nullptr;
    bool m_Training = false;
};

}  // namespace Korvath
