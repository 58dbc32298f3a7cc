// A student walking through the school, run by a machine of states: walk in to
// the least loaded reception area, wait for a desk place, queue, register (the
// school earns the reception fee; a trainee drawn no arena kind leaves without
// paying), walk to a training area of its kind and queue there, train on a
// facility the arena lends it (the school earns the arena's teaching income), and
// walk out to the street end it came from, where it is hidden. The areas own the
// queues; the trainee holds its place there (QueueIndex, −1 = none) and its
// position in the queue (QueueOrder, 0 = head, −1 = none). It knows its arena and
// facility only through its area and their entity ids, never across a hide.
#pragma once

#include "game/agents/AIEntity.h"
#include "game/data/ArenaType.h"
#include "game/entities/EntityData.h"
#include "game/data/ArenaType.h"
#include "game/entities/EntityRef.h"
#include "game/entities/TraineeEnums.h"
#include "game/school/QueueMember.h"
#include "game/session/events/UpgradeEventArgs.h"

#include "framework/event/EventSubscription.h"
#include "framework/fsm/Fsm.h"

#include "engine/render/SortingGroup.h"
#include "engine/routine/RoutineHost.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Korvath {

class ProgressBar;

class QueueArea;
class BusinessMode;
class GameScene;
class BaseArena;
class Facility;
class RoleConfigs;

class Trainee : public AIEntity, public QueueMember {
public:
    // The bar floats just above the head of a 1.6-unit character, so it never
    // hides the trainee it belongs to.
    static constexpr float ProgressBarHeight = 1.85f;

    // Shown in "Trainees" at priority 80 from its role's template.
    static void ShowTrainee(std::shared_ptr<TraineeData> data);

    [[nodiscard]] int QueueIndex() const override { return m_QueueIndex; }
    void SetQueueIndex(int index) {
        WakeUp();
        m_QueueIndex = index;
    }
    [[nodiscard]] int QueueOrder() const { return m_QueueOrder; }
    void SetQueueOrder(int order) override {
        WakeUp();
        m_QueueOrder = order;
    }
    [[nodiscard]] int QueueMemberId() const override { return Id(); }
    void WalkToQueuePlace(const Engine::Vector3& place) override {
        const Engine::Vector3 route[] = {place};
        MoveWithoutPathFinding(Speed(), route);
    }
    [[nodiscard]] TraineeStatus CurrentStatus() const { return m_Status; }
    [[nodiscard]] ArenaType ExpectedArenaType() const { return m_ExpectedArenaType; }
    [[nodiscard]] Engine::Vector2 PathFindingSpeedRange() const { return m_PathFindingSpeedRange; }
    [[nodiscard]] Direction SpawnPosition() const;
    // The area it heads to or stands in; null when none. Areas outlive the trainees they hold.
    [[nodiscard]] QueueArea* Area() const { return m_Area; }
    // The business mode and its school scene, or null outside the school.
    [[nodiscard]] static BusinessMode* Business();
    [[nodiscard]] static GameScene* Scene();

    // Leaves the current area's count, joins the new one's and walks there with path-finding.
    void MoveToArea(QueueArea* area, float speed, std::span<const Engine::Vector3> targets);
    // The same at a speed drawn from the walking range.
    void MoveToArea(QueueArea* area, std::span<const Engine::Vector3> targets);
    // Joins the reserved queue at the slowest walking speed; false without an area.
    bool Enqueue();
    // False without an area or when the area refuses; on success the place is given up.
    bool Dequeue();
    void MoveToReceptionArea();
    void MoveToTrainingArea();
    // Gives up any place and walks out through the door to its street end.
    void LeaveClub();
    void StartReception(ArenaType arenaType);
    // The arena of the training area it stands in; null elsewhere.
    [[nodiscard]] BaseArena* TrainingArena() const;
    // Takes a free facility of the arena, leaves the queue and jumps onto it.
    void StartTraining();
    // The teaching time is up: collects the income and jumps off towards the street.
    void StopTraining();
    // The arena kind's training action, in the arena's current animation variant.
    void PlayTrainingAction() const;
    // Head, body, arms and legs in the role's sprites.
    void ChangeImages(const DRRole& role) const;
    void ShowProgressBar();
    void HideProgressBar();
    // The bar shows progress (0 to 1) on drawn frames; unseen ones leave it to the next drawn one.
    void UpdateProgress(float progress) const;
    // Unseen, a queued trainee whose next frames would change nothing (it stands,
    // or its parked walk is forgiven frame after frame) leaves the entity and state
    // machine updates until its area's queues change, a frame is drawn, or anything
    // about it changes (a move, a stop, its place or order, a hide, another state);
    // woken, it stands as those updates would have left it.
    // A state that sleeps on a timer (its own count of frames) gives the update
    // its machine wakes at, and sleeps only until a frame is drawn, not until the
    // queues change; it adds the updates it missed (TakeMissedUpdates) when it next runs.
    void Sleep(int wakeAt = 0, bool untilQueuesChange = true);
    void WakeUp() override;
    // Sleeps until the update that first finds timer >= duration, a timer that each
    // update before it raises by elapsed (the same float additions); awake when that is the next.
    void SleepOnTimer(float timer, float duration, float elapsed);
    // The machine updates passed over since the last take.
    int TakeMissedUpdates() { return std::exchange(m_MissedUpdates, 0); }
    [[nodiscard]] bool Asleep() const { return m_Asleep; }
    // Makes the arrival a parked queue walk owes, as its update would have (sorting order included).
    void SettleQueueWalk();

    void MoveTo(float speed, int targetIndex, std::span<const Engine::Vector3> targets) override;
    void MoveWithoutPathFinding(float speed, int targetIndex, std::span<const Engine::Vector3> targets) override;
    using AIEntity::MoveWithoutPathFinding;
    using AIEntity::LookAt;
    void LookAt(int direction) override;
    void StopMove() override;

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;
    void OnTargetReached() override;
    void OnDetached(Framework::EntityLogic& child, const std::any& userData) override;

private:
    void SetWalking(bool walking) const;
    void SetBool(std::string_view name, bool value) const;
    // Lower on screen draws in front.
    void UpdateSortingOrder() const;
    void OnUpgrade(const UpgradeEventArgs& args);
    [[nodiscard]] Facility* TrainingFacility() const;
    // Bound to the training clips' animation events.
    void AnimationEventDart() const;
    void FireHit() const;
    void Fog() const;
    // Up, placed where landing says (nowhere: where it stands), and down again.
    Engine::Routine JumpCor(std::function<std::optional<Engine::Vector3>()> landing);
    Engine::Routine StartTrainingCor(int facilityId);
    Engine::Routine LeaveTrainingAreaCor();

    ArenaType m_ExpectedArenaType = ArenaType::None;
    TraineeStatus m_Status = TraineeStatus::Free;
    QueueArea* m_Area = nullptr;
    int m_QueueIndex = -1;
    int m_QueueOrder = -1;
    Engine::Vector2 m_PathFindingSpeedRange{1.6f, 2.2f};
    Framework::Fsm<Trainee>* m_Fsm = nullptr;
    EntityRef<ProgressBar> m_ProgressBar;
    RoleConfigs* m_RoleConfigs = nullptr;
    Engine::SortingGroup* m_SortingGroup = nullptr;
    Engine::RoutineHost* m_Routines = nullptr;
    // The jump onto the facility, while it runs.
    std::optional<Engine::RoutineHandle> m_StartTrainingCor;
    Framework::EventSubscription m_Upgrade;
    bool m_Asleep = false;
    int m_MissedUpdates = 0;
};

}  // namespace Korvath
