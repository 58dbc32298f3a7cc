// A trainee walking to where the machine's "Destination" says: the reception
// area, the training area of its arena kind, or out to its street end. On
// arrival at an area it waits for a queue place; at the street end it is hidden.
#pragma once

#include "game/entities/TraineeEnums.h"

#include "framework/fsm/Fsm.h"

namespace Korvath {

class Trainee;

class TraineeMoveState final : public Framework::FsmState<Trainee> {
public:
    void OnEnter(Framework::Fsm<Trainee>& fsm) override;
    void OnUpdate(Framework::Fsm<Trainee>& fsm, float elapsed, float realElapsed) override;
    void OnLeave(Framework::Fsm<Trainee>& fsm, bool isShutdown) override;

private:
    TraineeDestination m_Destination = TraineeDestination::None;
};

}  // namespace Korvath
