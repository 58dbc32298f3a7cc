// A trainee registering at the head of a desk queue: the arena kind it wants is
// drawn on entry (none: it leaves without paying); when the desk's registration
// time is up the school is paid and the trainee walks to its training area.
#pragma once

#include "game/data/ArenaType.h"

#include "framework/fsm/Fsm.h"

namespace Korvath {

class RegisteredTrainer;
class Trainee;

class ReceptionState final : public Framework::FsmState<Trainee> {
public:
    void OnEnter(Framework::Fsm<Trainee>& fsm) override;
    void OnUpdate(Framework::Fsm<Trainee>& fsm, float elapsed, float realElapsed) override;
    void OnLeave(Framework::Fsm<Trainee>& fsm, bool isShutdown) override;

    // Seconds a registration at this desk takes: the reception row of the desk at its level.
    [[nodiscard]] static float RegistrationTime(int desk);

private:
    // The trainer of the desk the trainee registers at; null when none stands there.
    [[nodiscard]] static RegisteredTrainer* DeskTrainer(const Trainee& trainee);

    float m_Timer = 0;
    float m_Duration = 1;
    // The frame time of the updates its trainee sleeps through.
    float m_SleptElapsed = 0;
    ArenaType m_ExpectedArena = ArenaType::None;
};

}  // namespace Korvath
