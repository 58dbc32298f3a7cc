/*
 * Binds event names to handlers and delivers crossed events to them. DispatchAll moves the
 * caller's list into a local buffer and passes the events in order to Dispatch, which calls the
 * one handler of that name.
 */
#include "engine/anim/AnimationEventHandlers.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Korvath::Engine {

void AnimationEventHandlers::Add(std::string name, AnimationEventHandler handler) {
    for (Entry& e : m_Entries) {
        if (e.name == name) {
            // Replacing in place keeps names unique, which lets Dispatch stop at the first match.
            e.handler = std::move(handler);
            return;
        }
    }
    m_Entries.push_back({std::move(name), std::move(handler)});
}

void AnimationEventHandlers::Remove(std::string_view name) {
    std::erase_if(m_Entries, [&](const Entry& e) { return e.name == name; });
}

void AnimationEventHandlers::Dispatch(const AnimationEvent& event, const Node& owner) {
    for (const Entry& e : m_Entries) {
        if (e.name == event.functionName) {
            // A copy: the handler may replace or remove itself.
            const AnimationEventHandler handler = e.handler;
            handler(event);
            return;
        }
    }
    // Names stay in this list, so a name already reported is not reported again even if a handler
    // is added and later removed.
    if (std::find(m_Unhandled.begin(), m_Unhandled.end(), event.functionName) != m_Unhandled.end()) return;
    m_Unhandled.push_back(event.functionName);
    Log::Warning("Animation event '{}' on '{}' has no receiver", event.functionName, owner.Path());
}

void AnimationEventHandlers::DispatchAll(std::vector<AnimationEvent>& crossed, Node& owner) {
    if (crossed.empty()) return;
    std::vector<AnimationEvent> delivering;
    delivering.swap(crossed);
    const NodeHandle self = owner.Handle();
    for (const AnimationEvent& e : delivering) {
        // Checked before each event because the previous handler may have destroyed the node.
        if (!self) return;
        Dispatch(e, owner);
    }
    if (!self) return;
    // Cleared before the swap so that the caller gets back an empty vector.
    delivering.clear();
    crossed.swap(delivering);  // keeps the buffer's capacity for the next frame
}

}  // namespace Korvath::Engine
