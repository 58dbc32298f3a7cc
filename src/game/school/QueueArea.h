// An area of the school that trainees queue in. It counts the trainees assigned
// to it (walking there or standing in it), and its subclasses decide where a
// trainee stands: which place it may reserve, its queue order, and the points of
// the queue. Areas are components of the school scene, initialised once per
// scene instance and shown and hidden with it.
#pragma once

#include "game/entities/TraineeEnums.h"
#include "game/school/BaseArea.h"

#include "engine/core/Subscription.h"

#include <cstdint>
#include <vector>

namespace Korvath {

class QueueMember;

class QueueArea : public BaseArea {
public:
    [[nodiscard]] Direction Orientation() const { return m_Orientation; }

    [[nodiscard]] float GapInQueue() const { return m_GapInQueue; }
    [[nodiscard]] float FirstGapInQueue() const { return m_FirstGapInQueue; }
    [[nodiscard]] int MaxQueueLength() const { return m_MaxQueueLength; }
    [[nodiscard]] float EnqueueWaitDuration() const { return m_EnqueueWaitDuration; }
    [[nodiscard]] int TotalTraineeCount() const { return m_TotalTraineeCount; }

    virtual void OnInit();
    virtual bool Enqueue(QueueMember& /*trainee*/) { return false; }
    virtual bool Dequeue(QueueMember& /*trainee*/) { return false; }
    // The place granted (its count raised), or −1.
    [[nodiscard]] virtual int Reserve(const QueueMember& /*trainee*/) { return -1; }
    [[nodiscard]] virtual int GetQueueOrder(const QueueMember& /*trainee*/) const { return -1; }
    // Changes whenever GetQueueOrder may answer otherwise for any trainee of the area.
    [[nodiscard]] virtual std::uint64_t QueueRevision() const { return 0; }
    virtual void UpdateTraineePosition(QueueMember& /*trainee*/, int /*order*/) {}
    [[nodiscard]] virtual Engine::Vector3 GetEntrancePosition() const;
    [[nodiscard]] virtual Engine::Vector3 GetExitPosition() const { return GetEntrancePosition(); }
    void MoveToArea() { ++m_TotalTraineeCount; }
    void LeaveArea() { --m_TotalTraineeCount; }
    // The member is woken at the start of the next drawn frame and, when it sleeps
    // until the queues change, at the next change of its place's queue (or of
    // every place's), whichever comes first.
    void AddSleeper(QueueMember& member, bool untilQueuesChange);
    // Wakes the sleepers of that place (-1: of every place) that wait for a change.
    void WakeSleepers(int place);
    [[nodiscard]] virtual int GetMaxTraineeCount() const { return m_MaxQueueLength; }
    [[nodiscard]] virtual Engine::Vector3 GetQueueEndPosition(int /*index*/) const { return GetEntrancePosition(); }
    [[nodiscard]] virtual Engine::Vector3 GetQueueStartPosition(int /*index*/) const { return GetEntrancePosition(); }

protected:
    // The fields every queue area authors: "Orientation" ("Left", "Right", …) and
    // "Entrance" (a node path), and the tap box.
    void ReadQueueFields(const nlohmann::json& fields, Framework::TemplateContext& context);
    void ResetCount() { m_TotalTraineeCount = 0; }

    float m_GapInQueue = 0.5f;
    float m_FirstGapInQueue = 0.5f;
    int m_MaxQueueLength = 6;
    float m_EnqueueWaitDuration = 0;

private:
    // Known by entity id and checked against the shown entity of that id before
    // it is woken: a member hidden meanwhile is passed over.
    struct Sleeper {
        int id = 0;
        int place = -1;
        QueueMember* member = nullptr;
        const void* object = nullptr;
    };
    static void Wake(Sleeper sleeper);


    Direction m_Orientation = Direction::None;
    Engine::Node* m_Entrance = nullptr;
    int m_TotalTraineeCount = 0;
    std::vector<Sleeper> m_Sleepers;
    std::vector<Sleeper> m_DrawnFrameSleepers;
    Engine::Subscription m_DrawnFrameWake;
};

}  // namespace Korvath
