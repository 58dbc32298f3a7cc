// What a queue needs of whoever stands in it. The school's queues hold trainees,
// but trainees live in agents/, the room above the school's: they take part in
// a queue through this, so the areas never see the trainee class.
#pragma once

#include "engine/core/Math.h"

namespace Korvath {

class QueueMember {
public:
    // The entity id the queues hold the place under.
    [[nodiscard]] virtual int QueueMemberId() const = 0;
    // The queue (desk) the member stands in, −1 for none.
    [[nodiscard]] virtual int QueueIndex() const = 0;
    virtual void SetQueueOrder(int order) = 0;
    // Walks straight to its place in the queue, without a path search.
    virtual void WalkToQueuePlace(const Engine::Vector3& place) = 0;
    // A member asleep until its area's queues change or a frame is drawn wakes here.
    virtual void WakeUp() {}

protected:
    ~QueueMember() = default;
};

}  // namespace Korvath
