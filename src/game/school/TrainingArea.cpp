/*
 * Runs one arena place: what stands on it, the queue beside it and the building of a new arena.
 * ShowStanding requests an arena or an empty plot, and the attach callbacks store pointers to
 * whichever arrives with this place's index. BuildArena starts a routine that waits on the screen,
 * the effect and the arena in turn, with m_BuildRunning marking the whole span. Info reads the
 * session afresh, so clicks and the lock follow the current school, while Hide stops the routine
 * and clears the show's state.
 */
#include "game/school/TrainingArea.h"

#include "game/school/QueueMember.h"
#include "game/data/DRBuild.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/GameEntry.h"
#include "game/school/EmptyArena.h"
#include "game/school/NotFixedArena.h"
#include "game/school/ArenaEffects.h"
#include "game/data/SchoolParameters.h"
#include "game/ui/BuildFormData.h"
#include "game/session/IGameController.h"
#include "game/ui/UIExtension.h"
#include "game/session/UpgradeFormData.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace Korvath {

void TrainingArea::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    ReadQueueFields(fields, context);
    for (const char* key : {"QueuePosition", "EntranceRoad"}) {
        if (!fields.contains(key)) context.Error(key, "missing node reference");
    }
    context.ResolveNode(fields, "QueuePosition", [this](Engine::Node& node) { m_QueuePosition = &node; });
    context.ResolveNode(fields, "EntranceRoad", [this](Engine::Node& node) { m_EntranceRoad = &node; });
}

void TrainingArea::OnInit() {
    QueueArea::OnInit();
    m_Queue.SetOnChange([this](int place) { WakeSleepers(place); });
    // Added once and kept, so a repeated OnInit does not stack a second host.
    if (m_Routines == nullptr) m_Routines = &GetNode().AddComponent<Engine::RoutineHost>(GameEntry::Engine().Routines());
    m_MaxQueueLength = SchoolParameters::Int("Max_Queue", m_MaxQueueLength);
}

void TrainingArea::Show(int index) {
    m_Index = index;
    m_Queue.Clear();
    // The place has a single queue, number 0, which Queue and QueueLength read.
    m_Queue.AddPlace(0);
    // Must come before the road is set, because Info returns null while the area is not shown.
    m_Shown = true;
    if (m_EntranceRoad != nullptr) m_EntranceRoad->SetActive(Info() != nullptr);
}

const ArenaInfo* TrainingArea::Info() const {
    const IGameController* session = IGameController::Instance();
    return m_Shown && session != nullptr ? session->School().GetArena(m_Index) : nullptr;
}

void TrainingArea::Hide() {
    ResetCount();
    // Stopped before the pointers are cleared, since the build routine uses them when it resumes.
    // A stopped routine does not reach its last lines, so its flag and effect id are reset by hand
    // below.
    if (m_Routines != nullptr) m_Routines->StopAll();
    m_BuildRunning = false;
    m_Build = nullptr;
    m_EffectRoomBuildId = 0;
    if (m_EntranceRoad != nullptr) m_EntranceRoad->SetActive(false);
    m_Shown = false;
    m_Queue.Clear();
    m_Arena = nullptr;
    m_EmptyArena = nullptr;
}

void TrainingArea::ShowStanding(int parentId) const {
    const ArenaInfo* info = Info();
    if (info == nullptr) {
        auto data = std::make_shared<EmptyAreaData>(EntityExtension::GenerateSerialId(), parentId, Name(), m_Index);
        ShowEmptyArena(GameEntry::Entity(), std::move(data));
        return;
    }
    const auto* builds = GameEntry::DataTable().GetDataTable<DRBuild>();
    const DRBuild* build = builds ? builds->GetDataRow([info](const DRBuild& b) { return b.Type() == info->Type; }) : nullptr;
    // The school owns an arena here but its type has no row, so neither an arena nor an empty plot
    // is requested.
    if (build == nullptr) {
        Engine::Log::Error("Build table has no row of arena type {0}: place {1} stays empty.", static_cast<int>(info->Type), m_Index);
        return;
    }
    ShowArena(parentId, build, false);
}

void TrainingArea::ShowArena(int parentId, const DRBuild* build, bool isBuilding) const {
    auto data = std::make_shared<ArenaData>(EntityExtension::GenerateSerialId(), parentId, Name(), m_Index, build, isBuilding);
    data->UseNativeScale = true;
    ShowNotFixedArena(GameEntry::Entity(), std::move(data));
}

void TrainingArea::OnArenaAttached(BaseArena& arena) {
    // Attaching arenas of other places may be passed in as well; the index picks out this one's.
    if (arena.Index() != m_Index) return;
    m_Arena = &arena;
    // An arena still being built leaves the road as it is; BuildRoutine opens it after the unlock
    // animation starts.
    if (m_EntranceRoad != nullptr && !arena.Building()) m_EntranceRoad->SetActive(true);
}

void TrainingArea::OnArenaDetached(const BaseArena& arena) {
    // Compared by address, so a different arena that detaches does not clear the current one.
    if (&arena == m_Arena) m_Arena = nullptr;
}

void TrainingArea::OnEmptyArenaAttached(EmptyArena& emptyArena) {
    if (emptyArena.Index() != m_Index) return;
    m_EmptyArena = &emptyArena;
    // A plot that has just attached has not been told its lock state yet.
    RefreshLock();
}

bool TrainingArea::Locked() const {
    const IGameController* session = IGameController::Instance();
    // A place that is hidden, built on or being built on is not locked, whatever the school owns.
    if (!m_Shown || session == nullptr || Info() != nullptr || m_BuildRunning) return false;
    const auto* builds = GameEntry::DataTable().GetDataTable<DRBuild>();
    if (builds == nullptr) return false;
    // One kind the school lacks is enough to unlock: with three kinds and two owned the answer is
    // false.
    for (const DRBuild* build : builds->GetAllDataRows())
        if (!session->School().HasArena(build->Type())) return false;
    return true;
}

void TrainingArea::RefreshLock() const {
    // Left alone during a build, when BuildRoutine has already hidden the plot's sign.
    if (m_EmptyArena != nullptr && !m_BuildRunning) m_EmptyArena->SetLocked(Locked());
}

void TrainingArea::OnEmptyArenaDetached(const EmptyArena& emptyArena) {
    if (&emptyArena == m_EmptyArena) m_EmptyArena = nullptr;
}

void TrainingArea::BuildArena(int parentId, const DRBuild* build) {
    if (m_Routines == nullptr || build == nullptr) {
        Engine::Log::Warning("Place {0} can not build an arena without its build row.", m_Index);
        return;
    }
    // One arena per place: a repeated purchase event must not stack a second one.
    if (m_BuildRunning || m_Arena != nullptr) {
        Engine::Log::Warning("Place {0} already has an arena; the new one is not built.", m_Index);
        return;
    }
    m_Build = build;
    // Set before the routine starts, so Building and a repeated purchase see the build from this
    // moment on.
    m_BuildRunning = true;
    m_Routines->StartRoutine(BuildRoutine(parentId, build));
}

// Two phases count: the routine of this area, and an attached arena that still reports itself as
// building.
bool TrainingArea::Building() const { return m_BuildRunning || (m_Arena != nullptr && m_Arena->Building()); }

// Each wait may span many frames, so members are read again after it rather than kept from before.
// The arguments are held by value for the same reason, apart from the build row, which must
// outlive the routine's use of it.
Engine::Routine TrainingArea::BuildRoutine(int parentId, const DRBuild* build) {
    m_EffectRoomBuildId = ArenaEffects::ShowRoomBuild(parentId, Name(), m_Index);
    ShowArena(parentId, build, true);
    if (m_EmptyArena != nullptr) m_EmptyArena->HideBuildSign();
    auto& ui = GameEntry::UI();
    auto screenClosed = Engine::WaitUntil([&ui] {
        // A form that is still loading counts as open; otherwise the sequence could start just
        // before the screen appears.
        return !UIExtension::HasUIForm(ui, UIFormId::BuildForm) && !UIExtension::IsLoadingUIForm(ui, UIFormId::BuildForm);
    });
    co_await std::move(screenClosed);
    auto settled = Engine::WaitUntil([this, parentId] { return ArenaEffects::IsSettled(m_EffectRoomBuildId, parentId); });
    co_await std::move(settled);
    co_await ArenaEffects::PlayRoomBuild(m_EffectRoomBuildId);
    // The arena was requested at the start but attaches in its own time. The call after this wait
    // dereferences m_Arena, so the wait must stay directly before it.
    auto attached = Engine::WaitUntil([this] { return m_Arena != nullptr; });
    co_await std::move(attached);
    m_Arena->PlayAnimationShow();
    if (m_EntranceRoad != nullptr) m_EntranceRoad->SetActive(true);
    ArenaEffects::Hide(m_EffectRoomBuildId);
    m_EffectRoomBuildId = 0;
    // The plot goes only after the arena has begun to appear, so the place is not left bare
    // between them.
    if (m_EmptyArena != nullptr) GameEntry::Entity().HideEntity(m_EmptyArena->Id());
    // Cleared last, so until here RefreshLock skips the plot and a second BuildArena is refused.
    m_BuildRunning = false;
}

void TrainingArea::OnClick() {
    QueueArea::OnClick();
    // A plot with nothing left to build opens the build screen all the same: it
    // is where the school's next town is told and opened.
    if (Info() == nullptr) {
        OpenForm(UIFormId::BuildForm, BuildFormData(m_Index));
        return;
    }
    // Info can already be set while the arena has not attached or is still being built; no upgrade
    // screen opens then.
    if (m_Arena == nullptr || Building()) return;
    OpenForm(UIFormId::ArenaUpgradeForm, UpgradeFormData(m_Index, UpgradeType::Arena));
}

int TrainingArea::Reserve(const QueueMember& trainee) { return m_Queue.Reserve(trainee.QueueIndex(), m_MaxQueueLength); }

bool TrainingArea::Enqueue(QueueMember& trainee) {
    const auto order = m_Queue.Enqueue(trainee.QueueMemberId(), trainee.QueueIndex());
    if (!order) return false;
    trainee.SetQueueOrder(*order);
    UpdateTraineePosition(trainee, *order);
    return true;
}

bool TrainingArea::Dequeue(QueueMember& trainee) { return m_Queue.Dequeue(trainee.QueueMemberId(), trainee.QueueIndex()); }

int TrainingArea::GetQueueOrder(const QueueMember& trainee) const {
    return m_Queue.GetQueueOrder(trainee.QueueMemberId(), trainee.QueueIndex());
}

// The index is ignored because the place has one queue.
Engine::Vector3 TrainingArea::GetQueueStartPosition(int /*index*/) const {
    return m_QueuePosition != nullptr ? m_QueuePosition->Position() : GetEntrancePosition();
}

Engine::Vector3 TrainingArea::GetExitPosition() const {
    Engine::Vector3 exit = GetQueueStartPosition(0);
    // One unit below the head of the queue, so a leaving trainee steps out of the sideways line.
    exit.y -= 1;
    return exit;
}

void TrainingArea::UpdateTraineePosition(QueueMember& trainee, int order) {
    Engine::Vector3 target = GetQueueStartPosition(0);
    if (order > 0) {
        // With gaps of 1 and a first gap of 0.5, order 2 stands 2.5 from the head: at -2.5 in x
        // for Left, at +2.5 otherwise. Order 0 stands on the head itself.
        const float offset = m_GapInQueue * static_cast<float>(order) + m_FirstGapInQueue;
        target.x += Orientation() == Direction::Left ? -offset : offset;
    }
    trainee.WalkToQueuePlace(target);
}

}  // namespace Korvath
