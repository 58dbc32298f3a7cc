// A student walking through the school, run by a machine of states: walk in to
// the least loaded reception area, wait for a desk place, queue, register (the
// school earns the reception fee; a trainee drawn no arena kind leaves without
// paying), walk to a training area of its kind and queue there, and walk out to
// the street end it came from, where it is hidden. The areas own the queues; the
// trainee holds its place there (QueueIndex, −1 = none) and its position in the
// queue (QueueOrder, 0 = head, −1 = none).
#pragma once

#include "game/agents/AIEntity.h"
#include "game/agents/TraineeEnums.h"
#include "game/entities/EntityData.h"
#include "game/save/ArenaType.h"

#include "framework/fsm/Fsm.h"

#include <memory>

namespace Korvath {

class QueueArea;
class GameScene;

class Trainee : public AIEntity {
public:
    // Shown in "Trainees" at priority 80 from its role's template.
    static void ShowTrainee(std::shared_ptr<TraineeData> data);

    [[nodiscard]] int QueueIndex() const { return m_QueueIndex; }
    void SetQueueIndex(int index) { m_QueueIndex = index; }
    [[nodiscard]] int QueueOrder() const { return m_QueueOrder; }
    void SetQueueOrder(int order) { m_QueueOrder = order; }
    [[nodiscard]] TraineeStatus CurrentStatus() const { return m_Status; }
    [[nodiscard]] ArenaType ExpectedArenaType() const { return m_ExpectedArenaType; }
    [[nodiscard]] Engine::Vector2 PathFindingSpeedRange() const { return m_PathFindingSpeedRange; }
    [[nodiscard]] Direction SpawnPosition() const;
    // The area it heads to or stands in; null when none. Areas outlive the trainees they hold.
    [[nodiscard]] QueueArea* Area() const { return m_Area; }
    // The current mode's school scene, or null outside the school.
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
    void ShowProgressBar();
    void HideProgressBar();
    void UpdateProgress(float progress) const;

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
    void OnTargetReached() override;
    void OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) override;
    void OnDetached(Framework::EntityLogic& child, const std::any& userData) override;

private:
    void SetWalking(bool walking) const;

    ArenaType m_ExpectedArenaType = ArenaType::None;
    TraineeStatus m_Status = TraineeStatus::Free;
    QueueArea* m_Area = nullptr;
    int m_QueueIndex = -1;
    int m_QueueOrder = -1;
    Engine::Vector2 m_PathFindingSpeedRange{1.6f, 2.2f};
    Framework::Fsm<Trainee>* m_Fsm = nullptr;
    int m_ProgressBarId = 0;
    class ProgressBar* m_ProgressBar = nullptr;
};

}  // namespace Korvath
