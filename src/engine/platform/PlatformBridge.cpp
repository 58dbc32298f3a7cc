/*
 * Formats calls for the log and carries named callbacks from the thread that posts them to the one
 * that delivers them. PostCallback appends to a queue under a mutex; DeliverCallbacks takes the
 * queue and looks up a handler for each entry. The mutex covers the queue but not the handler map,
 * so SetCallbackHandler belongs on the delivering thread.
 */
#include "engine/platform/PlatformBridge.h"

#include "engine/core/Log.h"

namespace Korvath::Engine {

std::string DescribeCall(std::string_view method, const std::vector<BridgeArgument>& arguments) {
    struct Describe {
        std::string operator()(std::nullptr_t) const { return "null"; }
        std::string operator()(const std::string& text) const { return '"' + text + '"'; }
        std::string operator()(int value) const { return std::to_string(value); }
    };
    std::string shown(method);
    shown += '(';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) shown += ", ";
        shown += std::visit(Describe{}, arguments[i]);
    }
    return shown + ')';
}

void PlatformBridge::SetCallbackHandler(std::string name, Handler handler) {
    m_Handlers.insert_or_assign(std::move(name), std::move(handler));
}

void PlatformBridge::PostCallback(std::string name, std::string argument) {
    const std::lock_guard lock(m_QueueMutex);
    m_Queue.push_back({std::move(name), std::move(argument)});
}

void PlatformBridge::DeliverCallbacks() {
    std::vector<Posted> batch;
    {
        const std::lock_guard lock(m_QueueMutex);
        // Handlers run after the mutex is released, so one may call PostCallback without a
        // deadlock; its entry waits in the emptied queue.
        batch.swap(m_Queue);
    }
    for (const Posted& p : batch) {
        const auto it = m_Handlers.find(p.name);
        if (it == m_Handlers.end()) {
            Log::Warning("Bridge callback {0}({1}) has no receiver.", p.name, p.argument);
            continue;
        }
        // Copied: a handler may replace itself while it runs.
        const Handler handler = it->second;
        handler(p.argument);
    }
}

}  // namespace Korvath::Engine
