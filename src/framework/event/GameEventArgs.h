// Base of every event sent on the event bus. Each class has one process-wide id,
// taken from NextEventId() the first time the class is used; instances are
// borrowed from the reference pool and returned by the bus after delivery.
#pragma once

#include "framework/referencepool/ReferencePool.h"

namespace Korvath::Framework {

class GameEventArgs : public IReference {
public:
    [[nodiscard]] virtual int Id() const = 0;
};

[[nodiscard]] int NextEventId();

// The id of an event class: `static int EventId() { return EventIdOf<MyEventArgs>(); }`.
template <typename T>
[[nodiscard]] int EventIdOf() {
    static const int s_Id = NextEventId();
    return s_Id;
}

}  // namespace Korvath::Framework
