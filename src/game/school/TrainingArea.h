// An arena place of the school: its queue runs sideways from QueuePosition
// (towards Orientation) and holds at most the "Max_Queue" parameter of trainees;
// a trainee that finds it full gives up at once (no enqueue wait). The place's
// index is the Index of the ArenaInfo built on it.
#pragma once

#include "game/save/ArenaInfo.h"
#include "game/save/SchoolInfo.h"
#include "game/school/PlaceQueues.h"
#include "game/school/QueueArea.h"

#include "engine/routine/RoutineHost.h"

namespace Korvath {

class BaseArena;
class EmptyArena;
class DRBuild;

class TrainingArea : public QueueArea {
public:
    // Fields: Orientation, Entrance, QueuePosition, EntranceRoad (nodes).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context);

    void OnInit() override;
    // Shows the entrance road when the school has an arena on this place. The school
    // state must outlive the show.
    void Show(int index);
    void Hide();
    // Shows what stands on the place as a child of the scene entity parentId: the
    // school's arena built here, or the empty plot.
    void ShowStanding(int parentId) const;
    void ShowArena(int parentId, const DRBuild* build, bool isBuilding) const;
    // The scene routes its attaching children here; each area keeps only its own.
    void OnArenaAttached(BaseArena& arena);
    void OnArenaDetached(const BaseArena& arena);
    void OnEmptyArenaAttached(EmptyArena& emptyArena);
    void OnEmptyArenaDetached(const EmptyArena& emptyArena);
    // A new arena was bought for this place (charged, saved and announced by the
    // build screen): the room-building sequence plays over the plot once the build
    // screen has closed, then the arena unlocks and the plot goes.
    void BuildArena(int parentId, const DRBuild* build);
    // From a purchase until the arena's unlock sequence has ended.
    [[nodiscard]] bool Building() const;
    // Empty: the build screen; built: the arena's upgrade screen; building, or
    // locked: only the tap sound.
    void OnClick() override;
    // Empty while every kind of arena already stands on another place: the build
    // screen would offer nothing, so the plot shows a lock instead of its sign.
    [[nodiscard]] bool Locked() const;
    // Shows the plot's lock or sign for the school as it is now.
    void RefreshLock() const;

    [[nodiscard]] int Index() const { return m_Index; }
    // The session school's arena on this place, looked up each time (the school's
    // list grows when arenas are bought); null when none stands here or the area is hidden.
    [[nodiscard]] const ArenaInfo* Info() const;
    // The arena standing here once it has attached; null before and after.
    [[nodiscard]] BaseArena* Arena() const { return m_Arena; }
    [[nodiscard]] EmptyArena* Empty() const { return m_EmptyArena; }
    [[nodiscard]] const std::vector<int>& Queue() const { return m_Queue.Queue(0); }
    [[nodiscard]] int QueueLength() const { return m_Queue.Taken(0); }

    bool Enqueue(QueueMember& trainee) override;
    bool Dequeue(QueueMember& trainee) override;
    [[nodiscard]] int Reserve(const QueueMember& trainee) override;
    [[nodiscard]] int GetQueueOrder(const QueueMember& trainee) const override;
    [[nodiscard]] std::uint64_t QueueRevision() const override { return m_Queue.Revision(); }
    void UpdateTraineePosition(QueueMember& trainee, int order) override;
    [[nodiscard]] Engine::Vector3 GetExitPosition() const override;
    [[nodiscard]] Engine::Vector3 GetQueueStartPosition(int index) const override;

private:
    Engine::Routine BuildRoutine(int parentId, const DRBuild* build);

    Engine::RoutineHost* m_Routines = nullptr;
    Engine::Node* m_QueuePosition = nullptr;
    Engine::Node* m_EntranceRoad = nullptr;
    int m_Index = 0;
    bool m_Shown = false;
    PlaceQueues m_Queue;
    BaseArena* m_Arena = nullptr;
    EmptyArena* m_EmptyArena = nullptr;
    const DRBuild* m_Build = nullptr;
    int m_EffectRoomBuildId = 0;
    bool m_BuildRunning = false;
};

}  // namespace Korvath
