// A reception area: up to four desks along its counter, each staffed by a
// reception trainer and with its own queue growing downwards from the counter.
// Desk indexes are global: area k owns desks 4k … 4k + 3, and a desk exists
// when the school's reception list holds it. Arriving trainees spread over
// WaitBounds until a desk has room for them.
#pragma once

#include "game/camera/Bounds.h"
#include "game/save/SchoolInfo.h"
#include "game/school/PlaceQueues.h"
#include "game/school/QueueArea.h"

#include <map>
#include <vector>

namespace Korvath {

class RegisteredArea : public QueueArea {
public:
    static constexpr int DesksPerArea = 4;

    // Fields: Orientation, Entrance, ExitPosition, WaitPosition, Counter (nodes; the
    // counter's node carries its BoxCollider2D), WaitBoundsOffset, WaitBoundsSize,
    // TrainerSize ([x, y]) and TrainerY.
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context);

    void OnInit() override;
    // Adds the desks of this area that the school has, in slot order; returns them.
    std::vector<int> Show(int areaIndex, const SchoolInfo& school);
    // A desk bought while shown; ignored unless it is this area's and new.
    bool AddDesk(int desk);
    void Hide();

    // Shows desk's reception trainer as a child of the scene entity under this
    // area's node; the desk opens when the trainer attaches (SetTrainer).
    void ShowTrainer(int parentId, int desk) const;
    // A desk takes trainees while its trainer stands there (by entity id).
    void SetTrainer(int desk, int trainerEntityId);
    void RemoveTrainer(int desk);
    // Closes whichever desk this trainer entity staffed, if it is one of this area's.
    void RemoveTrainerEntity(int trainerEntityId);
    [[nodiscard]] bool HasTrainer() const { return !m_Trainers.empty(); }
    // Every desk shown has its clerk standing at it.
    [[nodiscard]] bool Staffed() const { return static_cast<int>(m_Trainers.size()) == m_Queues.PlaceCount(); }
    [[nodiscard]] const std::map<int, int>& Trainers() const { return m_Trainers; }
    [[nodiscard]] int Index() const { return m_Index; }
    [[nodiscard]] const Bounds& WaitBounds() const { return m_WaitBounds; }
    [[nodiscard]] const PlaceQueues& Queues() const { return m_Queues; }
    // Where desk `slot`'s trainer stands, in the area's own space.
    [[nodiscard]] Engine::Vector3 TrainerLocalPosition(int slot) const;
    // The spot in front of the desk where a registered trainee steps out of the queue.
    [[nodiscard]] Engine::Vector3 GetDequeuePositions(int desk) const;

    bool Enqueue(QueueMember& trainee) override;
    bool Dequeue(QueueMember& trainee) override;
    [[nodiscard]] int Reserve(const QueueMember& trainee) override;
    [[nodiscard]] int GetQueueOrder(const QueueMember& trainee) const override;
    [[nodiscard]] std::uint64_t QueueRevision() const override { return m_Queues.Revision(); }
    void UpdateTraineePosition(QueueMember& trainee, int order) override;
    [[nodiscard]] Engine::Vector3 GetExitPosition() const override;
    [[nodiscard]] int GetMaxTraineeCount() const override;
    [[nodiscard]] Engine::Vector3 GetQueueEndPosition(int desk) const override;
    [[nodiscard]] Engine::Vector3 GetQueueStartPosition(int desk) const override;
    // Opens the reception upgrade screen (for every desk: index -1).
    void OnClick() override;

private:
    [[nodiscard]] Engine::Vector3 DeskPosition(int desk) const;
    [[nodiscard]] float CounterWidth() const;

    Engine::Node* m_ExitPosition = nullptr;
    Engine::Node* m_WaitPosition = nullptr;
    Engine::Node* m_Counter = nullptr;
    Engine::Vector2 m_WaitBoundsOffset{0, 0};
    Engine::Vector2 m_WaitBoundsSize{4, 1.2f};
    Engine::Vector2 m_TrainerSize{1.1f, 1.6f};
    float m_TrainerY = 2.2f;
    Bounds m_WaitBounds;
    std::map<int, int> m_Trainers;
    PlaceQueues m_Queues;
    int m_Index = 0;
};

}  // namespace Korvath
