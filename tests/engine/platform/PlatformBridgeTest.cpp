/*
 * Exercises the desktop bridge in both directions. Calls going out are logged and kept; callbacks
 * coming in wait until DeliverCallbacks runs their handlers. Answers registered for a method make
 * a call produce such waiting callbacks, and other threads can post them directly. Log text is
 * read through a listener that lives as long as the capture object.
 */
#include "engine/core/Log.h"
#include "engine/platform/DesktopPlatformBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace Korvath::Engine;

namespace {

class LogCapture {
public:
    // The listener captures this, so it must be removed before lines is destroyed; the destructor
    // body runs ahead of the members' own destruction. Messages are copied because a string_view
    // does not own its text.
    LogCapture() : m_Handle(Log::AddListener([this](LogLevel, std::string_view m) { lines.emplace_back(m); })) {}
    ~LogCapture() { Log::RemoveListener(m_Handle); }
    std::vector<std::string> lines;

private:
    int m_Handle;
};

}  // namespace

TEST(DesktopPlatformBridge, LogsAndKeepsEveryCallWithItsTypedArguments) {
    LogCapture log;
    DesktopPlatformBridge bridge;
    bridge.Call("OnSDKManagerCreated", {""});
    bridge.Call("SetLocalizedPushMessageText", {nullptr});
    bridge.Call("SendCustomEvent", {"Tovu_AdSource", R"({"Tovu_from":"Coin"})"});
    bridge.Call("ShowInterstitialAD");
    bridge.Call("vibrate", {100});
    EXPECT_EQ(log.lines, (std::vector<std::string>{R"(Bridge call OnSDKManagerCreated(""))",
                                                   "Bridge call SetLocalizedPushMessageText(null)",
                                                   R"(Bridge call SendCustomEvent("Tovu_AdSource", "{"Tovu_from":"Coin"}"))",
                                                   "Bridge call ShowInterstitialAD()", "Bridge call vibrate(100)"}));
    ASSERT_EQ(bridge.Calls().size(), 5u);
    EXPECT_EQ(bridge.Calls()[1], (BridgeCall{"SetLocalizedPushMessageText", {nullptr}}));
    EXPECT_NE(bridge.Calls()[0], (BridgeCall{"OnSDKManagerCreated", {nullptr}})) << "empty is not null";
    EXPECT_EQ(bridge.Calls()[4], (BridgeCall{"vibrate", {100}}));
    EXPECT_NE(bridge.Calls()[4], (BridgeCall{"vibrate", {"100"}})) << "an integer is not its text";
}

TEST(DesktopPlatformBridge, AnswersArriveOnALaterDeliveryNeverInsideTheCall) {
    LogCapture log;
    DesktopPlatformBridge bridge;
    std::vector<std::string> received;
    bridge.AddAnswer("ShowRewardVideo", "OnVideoReady", "loaded");
    bridge.AddAnswer("ShowRewardVideo", "OnRewardVideoCompleted", "1");
    bridge.SetCallbackHandler("OnVideoReady", [&](std::string_view a) { received.push_back("ready " + std::string(a)); });
    bridge.SetCallbackHandler("OnRewardVideoCompleted", [&](std::string_view a) {
        received.push_back("completed " + std::string(a));
        bridge.Call("ShowRewardVideo", {"2"});  // answered on the next delivery, not this one
    });

    bridge.Call("ShowRewardVideo", {"1"});
    EXPECT_TRUE(received.empty());
    bridge.DeliverCallbacks();
    EXPECT_EQ(received, (std::vector<std::string>{"ready loaded", "completed 1"}));
    // Clearing the answers leaves alone the two that the handler's call has already queued, so the
    // next delivery raises the total from 2 to 4. That delivery makes the handler call again, but
    // now without an answer, so the third one adds nothing.
    bridge.ClearAnswers();
    bridge.DeliverCallbacks();
    EXPECT_EQ(received.size(), 4u);
    bridge.DeliverCallbacks();
    EXPECT_EQ(received.size(), 4u);

    bridge.PostCallback("BackgroundBonus", "12");
    bridge.DeliverCallbacks();
    EXPECT_EQ(log.lines.back(), "Bridge callback BackgroundBonus(12) has no receiver.");
}

TEST(DesktopPlatformBridge, CallbacksPostedFromOtherThreadsAllArriveOnTheMainThread) {
    DesktopPlatformBridge bridge;
    const std::thread::id main = std::this_thread::get_id();
    int count = 0;
    bool offThread = false;
    bridge.SetCallbackHandler("Tick", [&](std::string_view) {
        // count and offThread need no lock as long as handlers run inside DeliverCallbacks, which
        // is called on this thread.
        ++count;
        offThread |= std::this_thread::get_id() != main;
    });
    std::vector<std::thread> natives;
    for (int t = 0; t < 4; ++t)
        natives.emplace_back([&] {
            for (int i = 0; i < 250; ++i) bridge.PostCallback("Tick", "");
        });
    // Joining first puts all 4 × 250 = 1000 posts ahead of the single delivery.
    for (std::thread& t : natives) t.join();
    bridge.DeliverCallbacks();
    EXPECT_EQ(count, 1000);
    EXPECT_FALSE(offThread);
}
