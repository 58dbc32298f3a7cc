// The event bus. Fire queues an event and delivers it in the bus's next Update
// (the EventDelivery phase of the frame), so a producer never runs handlers inside
// its own call; FireNow delivers at once for the framework's own needs. After
// delivery the argument object goes back to the reference pool, so handlers must
// not keep it. Handlers added or removed while an event is delivered take effect
// for the next event: a removed handler is never called again, even later in the
// same delivery.
//
// A subscription names its argument class and its handler receives exactly that
// class: the bus checks the class once, here, so no handler casts. Everything a
// handler needs travels in the arguments; there is no sender to guess a type from.
#pragma once

#include "framework/event/EventSubscription.h"
#include "framework/event/GameEventArgs.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Korvath::Framework {

template <typename T>
concept EventClass = std::derived_from<T, GameEventArgs> && requires {
    { T::EventId() } -> std::same_as<int>;
};

class EventManager {
public:
    EventManager() = default;
    ~EventManager();
    // Subscriptions know their bus by its address.
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // The handler, called as handler(const T&) or handler(), stays on while the
    // returned subscription lives. An event whose class is not T although it carries
    // T's id (a class returning another's id) is reported and not handed over.
    template <EventClass T, typename F>
        requires std::invocable<F&, const T&> || std::invocable<F&>
    [[nodiscard]] EventSubscription Subscribe(F handler) {
        const int id = T::EventId();
        return Add(id, [id, handler = std::move(handler)](const GameEventArgs& e) mutable {
            const auto* typed = dynamic_cast<const T*>(&e);
            if (typed == nullptr) return ReportMismatch(id, e);
            if constexpr (std::invocable<F&, const T&>)
                handler(*typed);
            else
                handler();
        });
    }
    [[nodiscard]] int Count(int eventId) const;
    template <EventClass T>
    [[nodiscard]] int Count() const { return Count(T::EventId()); }
    [[nodiscard]] std::size_t QueuedCount() const { return m_Queue.size(); }

    void Fire(std::unique_ptr<GameEventArgs> e);
    void FireNow(std::unique_ptr<GameEventArgs> e);

    // Delivers every event queued before this call; events fired by handlers wait
    // for the next Update.
    void Update();

private:
    using Handler = std::function<void(const GameEventArgs& e)>;
    [[nodiscard]] EventSubscription Add(int eventId, Handler handler);
    static void ReportMismatch(int eventId, const GameEventArgs& e);
    void Unsubscribe(int handle);
    void Deliver(const GameEventArgs& e);

    // Shared so a handler that unsubscribes itself stays alive until it returns.
    std::unordered_map<int, std::map<int, std::shared_ptr<Handler>>> m_Handlers;
    std::unordered_map<int, int> m_EventOfHandle;
    std::vector<std::unique_ptr<GameEventArgs>> m_Queue;
    int m_NextHandle = 1;
    Engine::SubscriptionAnchor m_Anchor;
};

}  // namespace Korvath::Framework
