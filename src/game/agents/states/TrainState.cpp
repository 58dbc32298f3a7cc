#include "game/agents/states/TrainState.h"

#include "game/agents/Trainee.h"
#include "game/agents/states/TraineeMoveState.h"
#include "game/entry/GameEntry.h"
#include "game/school/BaseArena.h"

namespace Korvath {

void TrainState::OnEnter(Framework::Fsm<Trainee>& fsm) {
    m_Trainee = &fsm.Owner();
    (void)m_Trainee->TakeMissedUpdates();
    const BaseArena* arena = m_Trainee->TrainingArena();
    m_Duration = arena != nullptr ? arena->CalTrainDuration() : 0;
    m_Trainee->StartTraining();
    m_Training = true;
}

void TrainState::OnUpdate(Framework::Fsm<Trainee>& /*fsm*/, float elapsed, float /*realElapsed*/) {
    m_Trainee->WakeUp();
    const int missed = m_Trainee->TakeMissedUpdates();
    const bool seen = GameEntry::App().Loop().Seen();
    if (!m_Training) {
        // Off duty, it waits for its jump off the facility, which changes the state.
        if (!seen && !m_Trainee->Moving()) m_Trainee->Sleep(0, false);
        return;
    }
    for (int i = 0; i < missed; ++i) m_Timer += m_SleptElapsed;
    // The table refuses a teaching time of 0; a duration of 0 or less completes at once.
    m_Trainee->UpdateProgress(m_Duration > 0 ? m_Timer / m_Duration : 1.0f);
    if (m_Timer >= m_Duration) {
        m_Training = false;
        m_Trainee->StopTraining();
    }
    m_Timer += elapsed;
    if (m_Training && !seen && !m_Trainee->Moving()) {
        m_SleptElapsed = elapsed;
        m_Trainee->SleepOnTimer(m_Timer, m_Duration, elapsed);
    }
}

void TrainState::OnLeave(Framework::Fsm<Trainee>& fsm, bool /*isShutdown*/) {
    fsm.Owner().WakeUp();
    m_Timer = 0;
    m_Duration = 0;
    m_Trainee = nullptr;
    m_Training = false;
}

void TrainState::LeaveSchool(Framework::Fsm<Trainee>& fsm) {
    fsm.Variables().SetInt("Destination", static_cast<int>(TraineeDestination::SpawnArea));
    ChangeState<TraineeMoveState>(fsm);
}

}  // namespace Korvath
