/*
 * Times a trainee's registration at a desk, collects the income and hands the trainee to
 * TraineeMoveState. The "Destination" variable is always set before that change, since the next
 * state reads it on entry. While nobody is watching, the trainee may sleep, and the updates it
 * missed are added to the timer when it wakes.
 */
#include "game/agents/states/ReceptionState.h"

#include "game/agents/RegisteredTrainer.h"
#include "game/agents/Trainee.h"
#include "game/agents/states/TraineeMoveState.h"
#include "game/data/DRReception.h"
#include "game/entities/effects/PaidCoins.h"
#include "game/school/BusinessMode.h"
#include "game/session/IGameController.h"
#include "game/entry/GameEntry.h"
#include "game/school/GameScene.h"
#include "game/school/RegisteredArea.h"

#include "engine/core/Log.h"

namespace Korvath {

float ReceptionState::RegistrationTime(int desk) {
    const SchoolInfo& school = GameScene::School();
    // Level 1 stands when the school has no reception list or no entry for this desk. With
    // duplicate entries the last one wins.
    int level = 1;
    if (school.Receptions) {
        for (const ReceptionInfo& reception : *school.Receptions) {
            if (reception.Index == desk) level = reception.Level;
        }
    }
    const auto* table = GameEntry::DataTable().GetDataTable<DRReception>();
    const DRReception* row =
        table ? table->GetDataRow([desk, level](const DRReception& r) { return r.Index() == desk && r.Level() == level; }) : nullptr;
    if (row == nullptr) {
        Engine::Log::Error("Reception table has no row of desk {0} at level {1}: registering takes 1 s.", desk, level);
        return 1;
    }
    // A FastRegister boost halves the desk's time while it runs.
    const IGameController* session = IGameController::Instance();
    // The factor divides the time, so a row of 6 s under a factor of 2 takes 3 s. Without a
    // session the time is unchanged.
    return row->Para() / static_cast<float>(session != nullptr ? session->Boosts().Factor(BoostKind::FastRegister) : 1);
}

// The trainee's queue index is the key into the area's trainers, which gives an entity id to look
// up. The result may be null, so callers must check it.
RegisteredTrainer* ReceptionState::DeskTrainer(const Trainee& trainee) {
    const auto* area = dynamic_cast<const RegisteredArea*>(trainee.Area());
    if (area == nullptr) return nullptr;
    const auto it = area->Trainers().find(trainee.QueueIndex());
    return it != area->Trainers().end() ? GameEntry::Entity().Find<RegisteredTrainer>(it->second) : nullptr;
}

void ReceptionState::OnEnter(Framework::Fsm<Trainee>& fsm) {
    const BusinessMode* business = Trainee::Business();
    // Without a business mode no arena is drawn, and the trainee leaves as if it wanted none.
    m_ExpectedArena = business != nullptr ? static_cast<ArenaType>(business->GetExpectedArena()) : ArenaType::None;
    Trainee& owner = fsm.Owner();
    (void)owner.TakeMissedUpdates();
    if (m_ExpectedArena == ArenaType::None) {
        fsm.Variables().SetInt("Destination", static_cast<int>(TraineeDestination::SpawnArea));
        ChangeState<TraineeMoveState>(fsm);
        return;
    }
    // Fixed for this registration: a boost or desk level that changes meanwhile counts from the
    // next entry.
    m_Duration = RegistrationTime(owner.QueueIndex());
    owner.StartReception(m_ExpectedArena);
}

void ReceptionState::OnUpdate(Framework::Fsm<Trainee>& fsm, float elapsed, float /*realElapsed*/) {
    Trainee& owner = fsm.Owner();
    owner.WakeUp();
    // Three missed updates of 0.5 s add 1.5 s. Adding them one by one rounds just as the awake
    // updates would have.
    for (int missed = owner.TakeMissedUpdates(); missed > 0; --missed) m_Timer += m_SleptElapsed;
    // The table refuses a registration time of 0; a duration of 0 or less completes at once.
    owner.UpdateProgress(m_Duration > 0 ? m_Timer / m_Duration : 1.0f);
    // Tested before this frame's time is added: at 1 s with frames of 0.25 s, the fifth update
    // completes.
    if (m_Timer >= m_Duration) {
        owner.HideProgressBar();
        IGameController* session = IGameController::Instance();
        const double amount = session != nullptr ? session->GetReceptionIncome() : 0;
        if (session != nullptr) session->AddCoin(amount, false);
        // The fee rises from the desk's trainer, who stamps the registration.
        Engine::Vector3 position = owner.CachedNode().Position();
        if (RegisteredTrainer* desk = DeskTrainer(owner)) {
            desk->PlayAnimationWork();
            position = desk->CachedNode().Position();
        }
        ShowPaidCoins(position, amount);
        fsm.Variables().SetInt("Destination", static_cast<int>(TraineeDestination::TrainingArea));
        ChangeState<TraineeMoveState>(fsm);
        return;
    }
    m_Timer += elapsed;
    // Sleep needs an unseen trainee with no walk under way or parked. The frame time is kept
    // because the missed updates are later counted at that length.
    if (!GameEntry::App().Loop().Seen() && !owner.Moving() && !owner.WalkParked()) {
        m_SleptElapsed = elapsed;
        owner.SleepOnTimer(m_Timer, m_Duration, elapsed);
    }
}

void ReceptionState::OnLeave(Framework::Fsm<Trainee>& fsm, bool /*isShutdown*/) {
    fsm.Owner().WakeUp();
    // OnEnter does not reset the timer, so the next registration relies on it being cleared here.
    m_ExpectedArena = ArenaType::None;
    m_Timer = 0;
    m_Duration = 1;
}

}  // namespace Korvath
