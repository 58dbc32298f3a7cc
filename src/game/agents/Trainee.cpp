#include "game/agents/Trainee.h"

#include "game/school/QueueArea.h"
#include "game/util/Utilities.h"

namespace Korvath {

void Trainee::OnShow(const std::any& userData) {
    AIEntity::OnShow(userData);
    SetName(Utilities::Text::Format("Trainee [{0}]", Id()));
    const auto data = EntityData<TraineeData>();
    m_Status = data != nullptr ? data->Status : TraineeStatus::Free;
}

void Trainee::OnHide(bool isShutdown, const std::any& userData) {
    AIEntity::OnHide(isShutdown, userData);
    m_Area = nullptr;
    m_QueueIndex = -1;
    m_QueueOrder = -1;
}

void Trainee::MoveToArea(QueueArea* area, float speed, std::span<const Engine::Vector3> targets) {
    if (m_Area != nullptr) m_Area->LeaveArea();
    if (area != nullptr) area->MoveToArea();
    m_Area = area;
    MoveTo(speed, 0, targets);
}

bool Trainee::Dequeue() {
    if (m_Area == nullptr || !m_Area->Dequeue(*this)) return false;
    m_QueueIndex = -1;
    m_QueueOrder = -1;
    return true;
}

void Trainee::MoveTo(float speed, int targetIndex, std::span<const Engine::Vector3> targets) {
    AIEntity::MoveTo(speed, targetIndex, targets);
    m_Status = TraineeStatus::Moving;
}

void Trainee::MoveWithoutPathFinding(float speed, int targetIndex, std::span<const Engine::Vector3> targets) {
    AIEntity::MoveWithoutPathFinding(speed, targetIndex, targets);
    m_Status = TraineeStatus::Moving;
}

void Trainee::StopMove() {
    AIEntity::StopMove();
    m_Status = TraineeStatus::Wait;
}

}  // namespace Korvath
