// The game's line to the native side of the app (advertising, analytics,
// vibration on Android): outbound, call a named native method with typed
// arguments; inbound, named callbacks with one text argument.
//
// The native side may post callbacks from any thread; they wait in a queue and run
// on the main thread when DeliverCallbacks is called, once per frame in
// FramePhase::Input, after InputSystem::Update. A callback posted during a call or
// during delivery runs on a later frame, never inside the request that caused it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Korvath::Engine {

// A native argument: a null text, a text, or an integer (passed boxed, as the
// native side's integer object).
using BridgeArgument = std::variant<std::nullptr_t, std::string, int>;

// How a call shows in the log: Method("text", 42, null).
[[nodiscard]] std::string DescribeCall(std::string_view method, const std::vector<BridgeArgument>& arguments);

// The parts of the screen that a notch, rounded corners or system bars cover, in
// window pixels from each edge.
struct SafeAreaInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

class PlatformBridge {
public:
    using Handler = std::function<void(std::string_view argument)>;

    virtual ~PlatformBridge() = default;

    virtual void Call(std::string_view method, const std::vector<BridgeArgument>& arguments = {}) = 0;
    // What the device reports; none where nothing covers the screen.
    [[nodiscard]] virtual SafeAreaInsets SafeArea() const { return {}; }

    // One handler per callback name; a later one replaces it.
    void SetCallbackHandler(std::string name, Handler handler);
    // Any thread.
    void PostCallback(std::string name, std::string argument);
    // Main thread. Callbacks without a handler are logged and dropped.
    void DeliverCallbacks();

private:
    struct Posted {
        std::string name;
        std::string argument;
    };
    std::mutex m_QueueMutex;
    std::vector<Posted> m_Queue;
    std::map<std::string, Handler, std::less<>> m_Handlers;
};

}  // namespace Korvath::Engine
