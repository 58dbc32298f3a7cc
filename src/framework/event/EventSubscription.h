// A handler on the event bus for as long as this object lives: destroying it,
// resetting it or assigning another subscription over it takes the handler off.
// Hold it as a member of the object whose `this` the handler uses, so that the
// handler can never outlive what it calls; no handle bookkeeping, no destructor
// guards. It may outlive the bus itself.
#pragma once

#include <memory>

namespace Korvath::Framework {

class EventManager;

class EventSubscription {
public:
    EventSubscription() = default;
    ~EventSubscription() { Reset(); }
    EventSubscription(EventSubscription&& other) noexcept;
    EventSubscription& operator=(EventSubscription&& other) noexcept;
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;

    // Takes the handler off now (nothing when it is off already).
    void Reset();
    // True while the handler is on a living bus.
    [[nodiscard]] bool Active() const;

private:
    friend class EventManager;
    EventSubscription(std::weak_ptr<EventManager*> bus, int eventId, int handle)
        : m_Bus(std::move(bus)), m_EventId(eventId), m_Handle(handle) {}

    std::weak_ptr<EventManager*> m_Bus;
    int m_EventId = 0;
    int m_Handle = 0;
};

}  // namespace Korvath::Framework
