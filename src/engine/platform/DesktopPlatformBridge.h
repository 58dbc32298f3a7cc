// The bridge on desktop, where there is no native side: every call is logged at
// debug level as "Bridge call Method("text", 42, null)" and kept, with its typed
// arguments (a vibration keeps its duration), for tests and tools. Answers stand
// in for the native side: AddAnswer makes a call of a method post a callback,
// delivered on a later frame like a real one.
#pragma once

#include "engine/platform/PlatformBridge.h"

#include <string>
#include <vector>

namespace Korvath::Engine {

struct BridgeCall {
    std::string method;
    std::vector<BridgeArgument> arguments;
    bool operator==(const BridgeCall&) const = default;
};

class DesktopPlatformBridge final : public PlatformBridge {
public:
    void Call(std::string_view method, const std::vector<BridgeArgument>& arguments = {}) override;

    // Every later call of method posts callback(argument); several answers post in order.
    void AddAnswer(std::string method, std::string callback, std::string argument);
    void ClearAnswers() { m_Answers.clear(); }
    [[nodiscard]] const std::vector<BridgeCall>& Calls() const { return m_Calls; }

private:
    struct Answer {
        std::string method;
        std::string callback;
        std::string argument;
    };
    std::vector<Answer> m_Answers;
    std::vector<BridgeCall> m_Calls;
};

}  // namespace Korvath::Engine
