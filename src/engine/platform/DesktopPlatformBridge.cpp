/*
 * Records each bridge call and posts the answers added for its method through the inherited
 * callback queue, so that a handler runs at the next DeliverCallbacks and not inside Call.
 */
#include "engine/platform/DesktopPlatformBridge.h"

#include "engine/core/Log.h"

namespace Korvath::Engine {

void DesktopPlatformBridge::Call(std::string_view method, const std::vector<BridgeArgument>& arguments) {
    Log::Debug("Bridge call {0}", DescribeCall(method, arguments));
    m_Calls.push_back({std::string(method), arguments});
    for (const Answer& answer : m_Answers)
        if (answer.method == method) PostCallback(answer.callback, answer.argument);
}

void DesktopPlatformBridge::AddAnswer(std::string method, std::string callback, std::string argument) {
    m_Answers.push_back({std::move(method), std::move(callback), std::move(argument)});
}

}  // namespace Korvath::Engine
