/*
 * Referees the stealth run from loading to result. Shown entities are counted until the hero and
 * every guard are there; from then on OnUpdate compares the hero with the current guard only, the
 * one at m_TargetEnemyIndex. Strikes arrive separately, as events handled by OnAssEvent. A nonzero
 * m_ResultFlag halts both paths. A loss goes through Catch and Failure, a win through the
 * m_SucCounter delay and Success, and both end in Finish.
 */
#include "game/modes/stealth/AssassinateMode.h"

#include "engine/core/Log.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "game/camera/BICamera.h"
#include "game/data/DRAssassinate.h"
#include "game/data/SchoolParameters.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/GameEntry.h"
#include "game/session/SoundExtension.h"
#include "game/session/events/AssEventArgs.h"
#include "game/modes/HintSeen.h"
#include "game/modes/ResultForm.h"
#include "game/modes/stealth/AssEnemy.h"
#include "game/modes/stealth/AssassinateForm.h"
#include "game/modes/stealth/AssassinateLevel.h"
#include "game/modes/stealth/AssassinateStart.h"
#include "game/modes/stealth/Hero.h"
#include "game/modes/stealth/StealthSounds.h"
#include "game/ui/UIExtension.h"

namespace Korvath {

void AssassinateMode::OnEnter(const std::any& /*userData*/) {
    Engine::Log::Info("The stealth run starts.");
    m_AssEvent = GameEntry::Event().Subscribe<AssEventArgs>([this](const AssEventArgs& e) { OnAssEvent(e); });
    // Zeroed before ShowSections, since each role shown afterwards adds to it.
    m_RoleFlag = 0;
    (void)KeepScreen(UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::AssassinateForm));
    m_ShowHint = !HintSeen::Seen(HintSeen::Stealth);
    SoundExtension::PlayMusic(Constant::Music::Adventure);
    ReadParameters();
    // -1 means no win is pending; OnAssEvent starts the count at 0.01.
    m_SucCounter = -1;
    if (BICamera* camera = GameEntry::MoveCamera()) {
        camera->SetPosition({0, 0, -10});
        camera->SetDisableGesture(true);
        camera->ResetCamera();
    }
    m_MapLevels = {};
    ShowSections();
    m_ResultFlag = 0;
}

void AssassinateMode::ReadParameters() {
    m_ScanDistance = SchoolParameters::Float("ScanDistance", m_ScanDistance);
    m_AttackDistance = SchoolParameters::Float("AssassinateDistance", m_AttackDistance);
}

void AssassinateMode::ShowSections() {
    const auto* table = GameEntry::DataTable().GetDataTable<DRAssassinate>();
    const auto rows = table ? table->GetDataRows([](const DRAssassinate& r) { return r.Level() == Course; })
                            : std::vector<const DRAssassinate*>{};
    // With too few rows nothing is shown at all, so the role count stays short and OnUpdate never
    // judges. Rows beyond the needed number are ignored.
    if (rows.size() < 1 + Guards) {
        Engine::Log::Error("Assassinate table has {0} rows of course {1}; the run needs a start and {2} guard sections.",
                           rows.size(), Course, Guards);
        return;
    }
    // The first row is the start by its position in the list, whereas the guard sections are later
    // placed by their Stage.
    ShowAssassinateStart(GameEntry::Entity(), std::make_shared<AssassinateEntityData>(EntityExtension::GenerateSerialId(), rows[0]));
    for (std::size_t i = 1; i <= Guards; ++i)
        ShowAssassinateLevel(GameEntry::Entity(), std::make_shared<AssassinateEntityData>(EntityExtension::GenerateSerialId(), rows[i]));
}

void AssassinateMode::OnLeave(bool isShutdown) {
    if (!isShutdown) Engine::Log::Info("The stealth run is left for the school.");
    // The handler captures this, so the subscription must not outlive the run.
    m_AssEvent.Reset();
    if (BICamera* camera = GameEntry::MoveCamera()) camera->SetDisableGesture(false);
    m_MapStart.Reset();
    m_MapLevels = {};
}

void AssassinateMode::OnShowEntitySuccess(const Framework::ShowEntitySuccessEventArgs& shown) {
    if (dynamic_cast<AssassinateStart*>(shown.Logic) != nullptr) {
        m_MapStart.Set(shown.EntityId);
    } else if (auto* level = dynamic_cast<AssassinateLevel*>(shown.Logic)) {
        const int stage = level->AssData() ? level->AssData()->AssassinateData->Stage() : 0;
        // Slots follow the stage, not the order of arrival: stage 2 goes to slot 0, stage 3 to
        // slot 1. A section without data counts as stage 0 and is logged as an error.
        if (stage >= 2 && stage < 2 + Guards) m_MapLevels[static_cast<std::size_t>(stage - 2)].Set(shown.EntityId);
        else Engine::Log::Error("Assassinate section of stage {0} has no place in the run (stages 2 to {1}).", stage, 1 + Guards);
    } else if (dynamic_cast<Hero*>(shown.Logic) != nullptr || dynamic_cast<AssEnemy*>(shown.Logic) != nullptr) {
        ++m_RoleFlag;
    }
    // Reached when the hero and all guards have been shown; the first guard becomes the target.
    if (m_RoleFlag == 1 + Guards) m_TargetEnemyIndex = 0;
}

AssassinateStart* AssassinateMode::MapStart() const { return m_MapStart.Get(); }

AssassinateLevel* AssassinateMode::MapLevel(int index) const {
    // The target index equals Guards once the last guard has fallen, so an index past the end is
    // normal and gives null.
    if (index < 0 || index >= Guards) return nullptr;
    return m_MapLevels[static_cast<std::size_t>(index)].Get();
}

AssassinateForm* AssassinateMode::AssForm() const { return Screen<AssassinateForm>(); }

Hero* AssassinateMode::AssHero() const {
    const AssassinateStart* start = MapStart();
    return start != nullptr ? start->AssHero() : nullptr;
}

AssEnemy* AssassinateMode::Guard(int index) const {
    const AssassinateLevel* level = MapLevel(index);
    return level != nullptr ? level->Enemy() : nullptr;
}

void AssassinateMode::SetAttackReady(bool ready) const {
    if (AssassinateForm* form = AssForm()) form->SetAttackReady(ready);
}

// The guard must face right, away from a hero coming from the left. ToLeft changes only when a
// turn ends, so the window opens after the turn at the left and stays open through the wait at the
// right. With a reach of 2 and a guard at x = 10, the hero must be past 8.
bool AssassinateMode::CanStrike(const AssEnemy& guard, const Hero& hero) const {
    return !guard.ToLeft() && hero.CachedNode().Position().x > guard.X() - m_AttackDistance;
}

void AssassinateMode::OnUpdate(float elapseSeconds, float /*realElapseSeconds*/) {
    AssassinateForm* form = AssForm();
    // Passed on before any of the returns below, so hiding follows the finger even when nothing is
    // being judged.
    if (Hero* hero = AssHero()) hero->SetHideHeld(form != nullptr && form->HideHeld());
    if (form != nullptr) form->ShowHint(m_ShowHint && m_TargetEnemyIndex == 0 && m_ResultFlag == 0);
    // Held down, the strike stays disarmed; the wait starts when the finger lifts.
    if (m_RearmLeft > 0) m_RearmLeft = form != nullptr && form->StrikeHeld() ? RearmSeconds : m_RearmLeft - elapseSeconds;
    if (m_SucCounter > 0.001f) {
        m_SucCounter += elapseSeconds;
        if (m_SucCounter > WinDelay) {
            // Cleared before the call, so the win is reported once.
            m_SucCounter = -1;
            Success();
        }
    }
    if (m_RoleFlag != 1 + Guards || m_ResultFlag != 0 || m_TargetEnemyIndex > Guards - 1) return;
    AssEnemy* guard = Guard(m_TargetEnemyIndex);
    Hero* hero = AssHero();
    // A struck guard is skipped until the blow's callback moves the target on to the next one.
    if (guard == nullptr || hero == nullptr || guard->DeadFlag()) return;
    const float heroX = hero->CachedNode().Position().x;
    if (guard->ToLeft()) {
        // With a scan distance of 4 and a guard at x = 10, a hero beyond x = 6 is in sight.
        if (heroX > guard->X() - m_ScanDistance) {
            if (hero->InMask()) {
                // Turn must come before FindHero: it clears the flag that FindHero sets, and in
                // the other order the question mark would load twice. The Turning test matters
                // too, as a repeated Turn would restart the wait every frame.
                if (!guard->Turning()) guard->Turn();
                guard->FindHero(true);
            } else {
                Catch(*guard);
            }
        }
        SetAttackReady(false);
        return;
    }
    if (!CanStrike(*guard, *hero)) {
        SetAttackReady(false);
        return;
    }
    SetAttackReady(true);
    const AssassinateStart* start = MapStart();
    // Coming too close from behind is also a catch, except during a strike, whose dash carries the
    // hero past the guard.
    if ((start == nullptr || !start->IsHeroAttacking()) && guard->X() - heroX < WalkIntoDistance) Catch(*guard);
}

// Setting m_ResultFlag stops further judging and strikes, so a hero is caught once. The loss
// itself waits for the callback given to KillHero.
void AssassinateMode::Catch(AssEnemy& guard) {
    guard.FindHero(false);
    m_ResultFlag = -1;
    SetAttackReady(false);
    SoundExtension::PlaySound(StealthSounds::Caught);
    if (const AssassinateStart* start = MapStart()) start->KillHero([this] { Failure(); });
}

void AssassinateMode::OnAssEvent(const AssEventArgs& args) {
    // Presses after a catch or after the last guard are dropped without a sound or a notice.
    if (args.Type != AssEventType::Attack || m_ResultFlag != 0 || m_TargetEnemyIndex > Guards - 1) return;
    AssEnemy* guard = Guard(m_TargetEnemyIndex);
    Hero* hero = AssHero();
    const AssassinateStart* start = MapStart();
    if (guard == nullptr || hero == nullptr || start == nullptr || guard->DeadFlag() || start->IsHeroAttacking()) return;
    // Disarmed by an early press: this one is not heard, and the wait starts again.
    if (!StrikeArmed()) {
        m_RearmLeft = RearmSeconds;
        return;
    }
    // The window's own rules, checked again: the press may be a frame old.
    if (!CanStrike(*guard, *hero)) {
        ++m_EarlyStrikes;
        m_RearmLeft = RearmSeconds;
        if (AssassinateForm* form = AssForm()) form->ShowTooEarly();
        return;
    }
    // Set at the press, not when the blow lands: from here the guard stops patrolling, cannot
    // catch the hero and cannot be struck twice.
    guard->SetDeadFlag(true);
    // The callback runs later, so it keeps the id and looks the guard up again; a guard hidden by
    // then is passed over.
    const int guardId = guard->Id();
    // The last argument is the dash length: a guard at 10 and a hero at 8 give 2 plus DashPast.
    start->HeroAttack([this, guardId] {
        if (auto* struck = EntityRef<AssEnemy>(guardId).Get()) struck->StartDeath();
        if (++m_TargetEnemyIndex == Guards) {
            m_SucCounter = 0.01f;
            SetAttackReady(false);
        }
    }, guard->X() - hero->CachedNode().Position().x + DashPast);
}

void AssassinateMode::Success() {
    Engine::Log::Info("The stealth run is won.");
    SoundExtension::PlaySound(StealthSounds::Win);
    Finish(true);
}

void AssassinateMode::Failure() {
    Engine::Log::Info("The stealth run is lost at guard {0}.", m_TargetEnemyIndex + 1);
    // Taking the row away stops the patrol of the guards still standing; struck ones are skipped.
    for (int i = 0; i < Guards; ++i)
        if (AssEnemy* guard = Guard(i); guard != nullptr && !guard->DeadFlag()) guard->SetAssData(nullptr);
    Finish(false);
}

void AssassinateMode::Finish(bool won) {
    // The first result stands, and a later call changes nothing.
    if (m_Finished) return;
    m_Finished = true;
    SetAttackReady(false);
    if (AssassinateForm* form = AssForm()) form->ShowActions(false);
    // The hint is marked as seen when the run finishes, not when it starts, so leaving midway does
    // not use it up here.
    if (m_ShowHint) HintSeen::Mark(HintSeen::Stealth);
    m_ShowHint = false;
    // The target index doubles as the number of guards struck: a loss at the second guard reports
    // 1. On a win it equals Guards, so the share passed to the result is 1; the cast prevents
    // integer division from cutting a partial share to 0.
    MiniGameResult result{.kind = ModeKind, .won = won, .titleTerm = won ? "UI.Stealth.Win" : "UI.Stealth.Lose",
                          .lineTerm = won ? "UI.Stealth.WinLine" : "UI.Stealth.LoseLine", .lineValue = m_TargetEnemyIndex};
    (void)KeepScreen(ResultForm::Open(std::move(result), static_cast<double>(m_TargetEnemyIndex) / Guards));
}

}  // namespace Korvath
