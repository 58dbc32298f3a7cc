// A student walking through the school. This is the part the queue areas rely
// on: the place it holds in its area (QueueIndex, −1 = none), its position in
// that queue (QueueOrder, 0 = head, −1 = none) and the area it is assigned to.
// Walking into a queue slot marks it as moving, like every walk it takes.
#pragma once

#include "game/agents/AIEntity.h"
#include "game/agents/TraineeEnums.h"

namespace Korvath {

class QueueArea;

class Trainee : public AIEntity {
public:
    [[nodiscard]] int QueueIndex() const { return m_QueueIndex; }
    void SetQueueIndex(int index) { m_QueueIndex = index; }
    [[nodiscard]] int QueueOrder() const { return m_QueueOrder; }
    void SetQueueOrder(int order) { m_QueueOrder = order; }
    [[nodiscard]] TraineeStatus CurrentStatus() const { return m_Status; }
    // The area it heads to or stands in; null when none. Areas outlive the trainees they hold.
    [[nodiscard]] QueueArea* Area() const { return m_Area; }

    // Leaves the current area's count, joins the new one's and walks there with path-finding.
    void MoveToArea(QueueArea* area, float speed, std::span<const Engine::Vector3> targets);
    // False without an area or when the area refuses; on success the place is given up.
    bool Dequeue();

    void MoveTo(float speed, int targetIndex, std::span<const Engine::Vector3> targets) override;
    void MoveWithoutPathFinding(float speed, int targetIndex, std::span<const Engine::Vector3> targets) override;
    using AIEntity::MoveWithoutPathFinding;
    void StopMove() override;

protected:
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

private:
    TraineeStatus m_Status = TraineeStatus::Free;
    QueueArea* m_Area = nullptr;
    int m_QueueIndex = -1;
    int m_QueueOrder = -1;
};

}  // namespace Korvath
