#include "game/school/TrainingArea.h"

#include "game/agents/Trainee.h"
#include "game/school/SchoolParameters.h"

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
    m_MaxQueueLength = SchoolParameters::Int("Max_Queue", m_MaxQueueLength);
}

void TrainingArea::Show(int index, const SchoolInfo& school) {
    m_Index = index;
    m_Queue.Clear();
    m_Queue.AddPlace(0);
    m_School = &school;
    if (m_EntranceRoad != nullptr) m_EntranceRoad->SetActive(Info() != nullptr);
}

void TrainingArea::Hide() {
    ResetCount();
    if (m_EntranceRoad != nullptr) m_EntranceRoad->SetActive(false);
    m_School = nullptr;
    m_Queue.Clear();
}

int TrainingArea::Reserve(const Trainee& trainee) { return m_Queue.Reserve(trainee.QueueIndex(), m_MaxQueueLength); }

bool TrainingArea::Enqueue(Trainee& trainee) {
    const auto order = m_Queue.Enqueue(trainee.Id(), trainee.QueueIndex());
    if (!order) return false;
    trainee.SetQueueOrder(*order);
    UpdateTraineePosition(trainee, *order);
    return true;
}

bool TrainingArea::Dequeue(Trainee& trainee) { return m_Queue.Dequeue(trainee.Id(), trainee.QueueIndex()); }

int TrainingArea::GetQueueOrder(const Trainee& trainee) const {
    return m_Queue.GetQueueOrder(trainee.Id(), trainee.QueueIndex());
}

Engine::Vector3 TrainingArea::GetQueueStartPosition(int /*index*/) const {
    return m_QueuePosition != nullptr ? m_QueuePosition->Position() : GetEntrancePosition();
}

Engine::Vector3 TrainingArea::GetExitPosition() const {
    Engine::Vector3 exit = GetQueueStartPosition(0);
    exit.y -= 1;
    return exit;
}

void TrainingArea::UpdateTraineePosition(Trainee& trainee, int order) {
    Engine::Vector3 target = GetQueueStartPosition(0);
    if (order > 0) {
        const float offset = m_GapInQueue * static_cast<float>(order) + m_FirstGapInQueue;
        target.x += Orientation() == Direction::Left ? -offset : offset;
    }
    const Engine::Vector3 route[] = {target};
    trainee.MoveWithoutPathFinding(trainee.Speed(), route);
}

}  // namespace Korvath
