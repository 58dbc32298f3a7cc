#include "engine/path/PathRequester.h"

#include "engine/path/PathService.h"

#include <algorithm>

namespace Korvath::Engine {

PathRequester::~PathRequester() { Cancel(); }

void PathRequester::StartPath(Vector2 start, Vector2 end) {
    Cancel();
    // A cancelled request leaves the service's queue, so only the current one can answer.
    m_Request = m_Service.Request(start, end, [this](const Path& path) { Deliver(path); });
}

void PathRequester::Cancel() {
    if (m_Request == 0) return;
    m_Service.Cancel(m_Request);
    m_Request = 0;
}

Subscription PathRequester::AddListener(Listener listener) {
    const int id = m_NextListener++;
    m_Listeners.emplace_back(id, std::move(listener));
    return m_Anchor.Make<&PathRequester::RemoveListener>(*this, id);
}

void PathRequester::RemoveListener(int id) {
    std::erase_if(m_Listeners, [id](const auto& entry) { return entry.first == id; });
}

void PathRequester::Deliver(const Path& path) {
    m_Request = 0;
    // A listener may remove listeners or destroy this requester's node.
    const std::weak_ptr<int> alive = m_Alive;
    const auto listeners = m_Listeners;
    for (const auto& [id, listener] : listeners) {
        if (alive.expired()) return;
        const bool stillListening =
            std::any_of(m_Listeners.begin(), m_Listeners.end(), [id = id](const auto& e) { return e.first == id; });
        if (stillListening) listener(path);
    }
}

}  // namespace Korvath::Engine
