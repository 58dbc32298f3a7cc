// The event bus. Fire queues an event and delivers it in the bus's next Update
// (the EventDelivery phase of the frame), so a producer never runs handlers inside
// its own call; FireNow delivers at once for the framework's own needs. After
// delivery the argument object goes back to the reference pool, so handlers must
// not keep it. Handlers added or removed while an event is delivered take effect
// for the next event: a removed handler is never called again, even later in the
// same delivery.
#pragma once

#include "framework/event/EventSubscription.h"
#include "framework/event/GameEventArgs.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Korvath::Framework {

using EventHandler = std::function<void(const std::any& sender, const GameEventArgs& e)>;

class EventManager {
public:
    EventManager() = default;
    ~EventManager();
    // Subscriptions know their bus by its address.
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // The handler stays on while the returned subscription lives.
    [[nodiscard]] EventSubscription Subscribe(int eventId, EventHandler handler);
    [[nodiscard]] int Count(int eventId) const;
    [[nodiscard]] std::size_t QueuedCount() const { return m_Queue.size(); }

    void Fire(std::any sender, std::unique_ptr<GameEventArgs> e);
    void FireNow(const std::any& sender, std::unique_ptr<GameEventArgs> e);

    // Delivers every event queued before this call; events fired by handlers wait
    // for the next Update.
    void Update();

private:
    struct Queued {
        std::any sender;
        std::unique_ptr<GameEventArgs> args;
    };
    friend class EventSubscription;
    void Unsubscribe(int eventId, int handle);
    [[nodiscard]] bool Check(int eventId, int handle) const;
    void Deliver(const std::any& sender, const GameEventArgs& e);

    // Shared so a handler that unsubscribes itself stays alive until it returns.
    std::unordered_map<int, std::map<int, std::shared_ptr<const EventHandler>>> m_Handlers;
    std::vector<Queued> m_Queue;
    int m_NextHandle = 1;
    // What subscriptions hold weakly: gone with the bus.
    std::shared_ptr<EventManager*> m_Self = std::make_shared<EventManager*>(this);
};

}  // namespace Korvath::Framework
