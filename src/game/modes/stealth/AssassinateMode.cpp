#include "game/modes/stealth/AssassinateMode.h"

#include "engine/core/Log.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "game/camera/BICamera.h"
#include "game/data/DRAssassinate.h"
#include "game/data/DRPara.h"
#include "game/data/DataTableExtension.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/GameEntry.h"
#include "game/entry/Global.h"
#include "game/session/SoundExtension.h"
#include "game/session/events/AssEventArgs.h"
#include "game/modes/stealth/AssEnemy.h"
#include "game/modes/stealth/AssassinateForm.h"
#include "game/modes/stealth/AssassinateLevel.h"
#include "game/modes/stealth/AssassinateStart.h"
#include "game/modes/stealth/Hero.h"
#include "game/modes/stealth/StealthSounds.h"
#include "game/ui/UIExtension.h"

namespace Korvath {
namespace {

// A Para row's value as a float; the fallback (logged) when it is missing or not a number.
float ParaFloat(std::string_view name, float fallback) {
    const auto* table = GameEntry::DataTable().GetDataTable<DRPara>();
    const DRPara* row = table ? table->GetDataRow([name](const DRPara& p) { return p.Name() == name; }) : nullptr;
    const auto value = row ? ColumnParse::Float(row->Value()) : std::nullopt;
    if (!value) Engine::Log::Error("Para '{0}' is missing or not a number: the stealth run uses {1}.", name, fallback);
    return value.value_or(fallback);
}

}  // namespace

void AssassinateMode::OnEnter(const std::any& userData) {
    BaseMode::OnEnter(userData);
    // A hide button held while the last visit ended never saw its release.
    Global::AssStatus = false;
    m_AssEvent = GameEntry::Event().Subscribe<AssEventArgs>([this](const AssEventArgs& e) { OnAssEvent(e); });
    m_RoleFlag = 0;
    // Kept from the request, so that a screen still loading is closed too if the visit ends first.
    m_AssFormSerial = UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::AssassinateForm);
    ReadParameters();
    m_SucCounter = -1;
    if (BICamera* camera = GameEntry::MoveCamera()) {
        camera->SetPosition({0, 0, -10});
        camera->SetDisableGesture(true);
        camera->ResetCamera();
    }
    m_MapLevelIds = {};
    ShowSections();
    m_ResultFlag = 0;
}

void AssassinateMode::ReadParameters() {
    m_ScanDistance = ParaFloat("ScanDistance", m_ScanDistance);
    m_AttackDistance = ParaFloat("AssassinateDistance", m_AttackDistance);
}

void AssassinateMode::ShowSections() {
    const auto* table = GameEntry::DataTable().GetDataTable<DRAssassinate>();
    const auto rows = table ? table->GetDataRows([](const DRAssassinate& r) { return r.Level() == Course; })
                            : std::vector<const DRAssassinate*>{};
    if (rows.size() < 1 + Guards) {
        Engine::Log::Error("Assassinate table has {0} rows of course {1}; the run needs a start and {2} guard sections.",
                           rows.size(), Course, Guards);
        return;
    }
    ShowAssassinateStart(GameEntry::Entity(), std::make_shared<AssassinateEntityData>(EntityExtension::GenerateSerialId(), rows[0]));
    for (std::size_t i = 1; i <= Guards; ++i)
        ShowAssassinateLevel(GameEntry::Entity(), std::make_shared<AssassinateEntityData>(EntityExtension::GenerateSerialId(), rows[i]));
}

void AssassinateMode::OnLeave(bool isShutdown) {
    BaseMode::OnLeave(isShutdown);
    if (!isShutdown) Engine::Log::Info("The stealth run is left for the school.");
    m_AssEvent.Reset();
    GameEntry::Entity().HideAllLoadedEntities();
    GameEntry::Entity().HideAllLoadingEntities();
    auto& ui = GameEntry::UI();
    if (m_AssFormSerial && (ui.HasUIForm(*m_AssFormSerial) || ui.IsLoadingUIForm(*m_AssFormSerial))) ui.CloseUIForm(*m_AssFormSerial);
    m_AssFormSerial.reset();
    if (BICamera* camera = GameEntry::MoveCamera()) camera->SetDisableGesture(false);
    m_MapStartId = 0;
    Global::AssStatus = false;
}

void AssassinateMode::OnShowEntitySuccess(const Framework::ShowEntitySuccessEventArgs& shown) {
    BaseMode::OnShowEntitySuccess(shown);
    if (dynamic_cast<AssassinateStart*>(shown.Logic) != nullptr) {
        m_MapStartId = shown.EntityId;
    } else if (auto* level = dynamic_cast<AssassinateLevel*>(shown.Logic)) {
        const int stage = level->AssData() ? level->AssData()->AssassinateData->Stage() : 0;
        if (stage >= 2 && stage < 2 + Guards) m_MapLevelIds[static_cast<std::size_t>(stage - 2)] = shown.EntityId;
        else Engine::Log::Error("Assassinate section of stage {0} has no place in the run (stages 2 to {1}).", stage, 1 + Guards);
    } else if (dynamic_cast<Hero*>(shown.Logic) != nullptr || dynamic_cast<AssEnemy*>(shown.Logic) != nullptr) {
        ++m_RoleFlag;
    }
    if (m_RoleFlag == 1 + Guards) m_TargetEnemyIndex = 0;
}

void AssassinateMode::OnOpenUIFormSuccess(const Framework::OpenUIFormSuccessEventArgs& opened) {
    BaseMode::OnOpenUIFormSuccess(opened);
    if (dynamic_cast<AssassinateForm*>(opened.Logic) != nullptr) m_AssFormSerial = opened.SerialId;
}

AssassinateStart* AssassinateMode::MapStart() const {
    return m_MapStartId == 0 ? nullptr : dynamic_cast<AssassinateStart*>(GameEntry::Entity().GetEntity(m_MapStartId));
}

AssassinateLevel* AssassinateMode::MapLevel(int index) const {
    if (index < 0 || index >= Guards) return nullptr;
    const int id = m_MapLevelIds[static_cast<std::size_t>(index)];
    return id == 0 ? nullptr : dynamic_cast<AssassinateLevel*>(GameEntry::Entity().GetEntity(id));
}

AssassinateForm* AssassinateMode::AssForm() const {
    return m_AssFormSerial ? dynamic_cast<AssassinateForm*>(GameEntry::UI().GetUIForm(*m_AssFormSerial)) : nullptr;
}

Hero* AssassinateMode::AssHero() const {
    const AssassinateStart* start = MapStart();
    return start != nullptr ? start->AssHero() : nullptr;
}

AssEnemy* AssassinateMode::Guard(int index) const {
    const AssassinateLevel* level = MapLevel(index);
    return level != nullptr ? level->Enemy() : nullptr;
}

void AssassinateMode::SetAttackInteractable(bool interactable) const {
    if (AssassinateForm* form = AssForm()) form->SetAttackInteractable(interactable);
}

bool AssassinateMode::CanStrike(const AssEnemy& guard, const Hero& hero) const {
    return !guard.ToLeft() && hero.CachedNode().Position().x > guard.X() - m_AttackDistance;
}

void AssassinateMode::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseMode::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_SucCounter > 0.001f) {
        m_SucCounter += elapseSeconds;
        if (m_SucCounter > WinDelay) {
            m_SucCounter = -1;
            Success();
        }
    }
    if (m_RoleFlag != 1 + Guards || m_ResultFlag != 0 || m_TargetEnemyIndex > Guards - 1) return;
    AssEnemy* guard = Guard(m_TargetEnemyIndex);
    Hero* hero = AssHero();
    if (guard == nullptr || hero == nullptr || guard->DeadFlag()) return;
    const float heroX = hero->CachedNode().Position().x;
    if (guard->ToLeft()) {
        if (heroX > guard->X() - m_ScanDistance) {
            if (hero->InMask()) {
                if (!guard->Turning()) guard->Turn();
                guard->FindHero(true);
            } else {
                Catch(*guard);
            }
        }
        SetAttackInteractable(false);
        return;
    }
    if (!CanStrike(*guard, *hero)) {
        SetAttackInteractable(false);
        return;
    }
    SetAttackInteractable(true);
    const AssassinateStart* start = MapStart();
    if ((start == nullptr || !start->IsHeroAttacking()) && guard->X() - heroX < WalkIntoDistance) Catch(*guard);
}

void AssassinateMode::Catch(AssEnemy& guard) {
    guard.FindHero(false);
    m_ResultFlag = -1;
    SetAttackInteractable(false);
    SoundExtension::PlaySound(StealthSounds::Caught);
    if (const AssassinateStart* start = MapStart()) start->KillHero([this] { Failure(); });
}

void AssassinateMode::OnAssEvent(const AssEventArgs& args) {
    if (args.Type != AssEventType::Attack || m_ResultFlag != 0 || m_TargetEnemyIndex > Guards - 1) return;
    AssEnemy* guard = Guard(m_TargetEnemyIndex);
    Hero* hero = AssHero();
    const AssassinateStart* start = MapStart();
    // The button's own rules, checked again: the click may be a frame old.
    if (guard == nullptr || hero == nullptr || start == nullptr || guard->DeadFlag() || start->IsHeroAttacking() ||
        !CanStrike(*guard, *hero))
        return;
    guard->SetDeadFlag(true);
    const int guardId = guard->Id();
    start->HeroAttack([this, guardId] {
        if (auto* struck = dynamic_cast<AssEnemy*>(GameEntry::Entity().GetEntity(guardId))) struck->StartDeath();
        if (++m_TargetEnemyIndex == Guards) {
            m_SucCounter = 0.01f;
            SetAttackInteractable(false);
        }
    }, guard->X() - hero->CachedNode().Position().x + DashPast);
}

void AssassinateMode::Success() const {
    Engine::Log::Info("The stealth run is won.");
    SoundExtension::PlaySound(StealthSounds::Win);
    if (AssassinateForm* form = AssForm()) form->ShowSuccessPanel();
}

void AssassinateMode::Failure() {
    Engine::Log::Info("The stealth run is lost at guard {0}.", m_TargetEnemyIndex + 1);
    for (int i = 0; i < Guards; ++i)
        if (AssEnemy* guard = Guard(i); guard != nullptr && !guard->DeadFlag()) guard->SetAssData(nullptr);
    if (AssassinateForm* form = AssForm()) form->ShowLosePanel();
}

}  // namespace Korvath
