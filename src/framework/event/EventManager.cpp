/*
 * Queues events and hands each to the handlers registered under its id, then returns the argument
 * object to the reference pool. Update drains the queue through Deliver, while FireNow calls
 * Deliver directly. m_EventOfHandle leads from a handle back to its event, so Unsubscribe needs
 * nothing but the handle.
 */
#include "framework/event/EventManager.h"

#include "engine/core/Log.h"

#include <typeinfo>
#include <utility>

namespace Korvath::Framework {

// Ids start at 1 and follow the order of first use, so they may differ between runs.
int NextEventId() {
    static int s_Next = 1;
    return s_Next++;
}

EventManager::~EventManager() {
    // Events still queued are given back undelivered.
    for (auto& e : m_Queue) ReferencePool::Release(std::move(e));
}

EventSubscription EventManager::Add(int eventId, Handler handler) {
    const int handle = m_NextHandle++;
    m_Handlers[eventId].emplace(handle, std::make_shared<Handler>(std::move(handler)));
    m_EventOfHandle.emplace(handle, eventId);
    return m_Anchor.Make<&EventManager::Unsubscribe>(*this, handle);
}

void EventManager::ReportMismatch(int eventId, const GameEventArgs& e) {
    Engine::Log::Error("Event {} arrived as {}, which is not the class its handler subscribed with; the handler was not called.",
                       eventId, typeid(e).name());
}

void EventManager::Unsubscribe(int handle) {
    const auto of = m_EventOfHandle.find(handle);
    if (of == m_EventOfHandle.end()) return;
    const auto it = m_Handlers.find(of->second);
    if (it != m_Handlers.end()) it->second.erase(handle);
    m_EventOfHandle.erase(of);
}

int EventManager::Count(int eventId) const {
    const auto it = m_Handlers.find(eventId);
    return it == m_Handlers.end() ? 0 : static_cast<int>(it->second.size());
}

void EventManager::Fire(std::unique_ptr<GameEventArgs> e) {
    if (!e) return;
    m_Queue.push_back(std::move(e));
}

void EventManager::FireNow(std::unique_ptr<GameEventArgs> e) {
    if (!e) return;
    Deliver(*e);
    ReferencePool::Release(std::move(e));
}

void EventManager::Update() {
    std::vector<std::unique_ptr<GameEventArgs>> batch;
    // Swapped out because a handler may call Fire, and growing the vector being walked would
    // invalidate the loop's iterators.
    batch.swap(m_Queue);
    for (auto& e : batch) {
        Deliver(*e);
        ReferencePool::Release(std::move(e));
    }
}

void EventManager::Deliver(const GameEventArgs& e) {
    const auto it = m_Handlers.find(e.Id());
    if (it == m_Handlers.end()) return;
    // Handles grow with each Add and the map sorts by them, so handlers run in subscription order;
    // one added during delivery is not in this list.
    std::vector<int> handles;
    handles.reserve(it->second.size());
    for (const auto& [handle, _] : it->second) handles.push_back(handle);
    for (const int handle : handles) {
        // Looked up again each time: an earlier handler may have removed this one
        // (or every handler of the event).
        const auto list = m_Handlers.find(e.Id());
        if (list == m_Handlers.end()) return;
        const auto h = list->second.find(handle);
        if (h == list->second.end()) continue;
        const auto handler = h->second;
        (*handler)(e);
    }
}

}  // namespace Korvath::Framework
