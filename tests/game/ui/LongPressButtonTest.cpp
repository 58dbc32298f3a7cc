/*
 * Checks when a held button fires, by calling the pointer handlers directly and ticking a local
 * frame loop in fixed steps while a subscription records each firing. One test compares the exact
 * frames for several holds; the other ends the hold by leaving or disabling the button and expects
 * silence afterwards.
 */
#include "game/ui/LongPressButton.h"

#include "engine/core/FrameLoop.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <vector>

namespace Korvath {
namespace {

// Frames of 1/16 s and an interval of 1/8 s: both exact in binary, so the
// frame that reaches the interval is not left to rounding.
constexpr double Frame = 1.0 / 16.0;

struct Hold {
    const char* name;
    bool callEventFirstPress;
    bool interactable;
    int releaseAfter;                 // frames held
    std::vector<int> expectedFrames;  // frames that fired; 0 is the press
};

TEST(LongPressButton, FiresOnPressThenEveryIntervalWhileHeld) {
    // Two frames make 2/16 s, exactly the interval, and must not fire yet; the third does. Repeats
    // stay three frames apart, so no leftover time is carried over: otherwise the second would
    // come at frame 5, not 6.
    const Hold holds[] = {
        {"defaults", true, true, 10, {0, 3, 6, 9}},
        {"no first event", false, true, 10, {3, 6, 9}},
        {"released before the interval", false, true, 2, {}},
        {"released right after a repeat", true, true, 4, {0, 3}},
        {"not interactable", true, false, 10, {}},
    };
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.name);
        Engine::FrameLoop loop;
        Engine::Node node("Buy");
        auto& button = node.AddComponent<LongPressButton>(loop);
        button.Interval = 0.125f;
        button.CallEventFirstPress = hold.callEventFirstPress;
        button.Interactable = hold.interactable;
        // Captured by reference, so a firing inside OnPointerDown() records 0 and later ones the
        // loop's current frame. The loop below has to count with this variable.
        int frame = 0;
        std::vector<int> fired;
        const Engine::Subscription firing = button.onLongPress.Add([&] { fired.push_back(frame); });

        button.OnPointerDown({});
        // Runs on to frame 12, where the next repeat after 9 would fall if the release at 10 were
        // ignored.
        for (frame = 1; frame <= 12; ++frame) {
            loop.Tick(Frame);
            if (frame == hold.releaseAfter) button.OnPointerUp({});
        }
        EXPECT_EQ(fired, hold.expectedFrames);
    }
}

TEST(LongPressButton, LeavingTheButtonOrDisablingItStopsTheRepeats) {
    for (const bool disable : {false, true}) {
        SCOPED_TRACE(disable ? "disabled" : "finger left the button");
        Engine::FrameLoop loop;
        Engine::Node node("Buy");
        auto& button = node.AddComponent<LongPressButton>(loop);
        int fired = 0;
        const Engine::Subscription firing = button.onLongPress.Add([&] { ++fired; });
        button.OnPointerDown({});
        if (disable) button.SetEnabled(false);
        else button.OnPointerExit({});
        for (int i = 0; i < 30; ++i) loop.Tick(Frame);
        EXPECT_EQ(fired, 1) << "only the press";
        EXPECT_FALSE(button.IsPressed());
    }
}

}  // namespace
}  // namespace Korvath
