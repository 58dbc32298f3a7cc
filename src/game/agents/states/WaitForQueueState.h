// A trainee at an area waiting for a queue place: it asks every frame, walks to
// the queue's end once it has one, and gives up (walks out) when no place came
// within the area's wait duration.
#pragma once

#include "framework/fsm/Fsm.h"

namespace Korvath {

class Trainee;
class QueueArea;

class WaitForQueueState final : public Framework::FsmState<Trainee> {
public:
    void OnEnter(Framework::Fsm<Trainee>& fsm) override;
    void OnUpdate(Framework::Fsm<Trainee>& fsm, float elapsed, float realElapsed) override;
    void OnLeave(Framework::Fsm<Trainee>& fsm, bool isShutdown) override;

private:
    float m_WaitTime = 0;
    QueueArea* m_Area = nullptr;
    bool m_Waiting = true;
    float m_Duration = 0;
};

}  // namespace Korvath
