/*
 * Feeds hand-built SDL events to an InputSystem and checks the touches, keys, scrolling and
 * secondary button it reports. HandleEvent takes what arrives between frames and Update makes the
 * next frame's state from it, so expectations follow an Update, and a further Update without
 * events shows how that state ages. Touches are compared as text made by Describe, which has
 * external linkage because the recording test uses it too.
 */
#include "engine/input/InputSystem.h"
#include "SdlEvents.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

using namespace Korvath::Engine;
using namespace SdlEvents;

namespace {

// The window is half the design size, so window (x, y) is design (2x, 1920 - 2y).
InputSystem MakeInput() {
    // For example, window (100, 200) becomes design (200, 1920 - 400) = (200, 1520). The y axis
    // turns over, so moving up in the window raises the design y.
    InputSystem input;
    input.SetWindowSize(540, 960);
    return input;
}

const char* PhaseName(TouchPhase p) {
    // With no default label, a compiler that warns about switches can point out a phase that has
    // no case. The return after the switch serves values outside the listed ones.
    switch (p) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

}  // namespace

// "id Phase x,y d=dx,dy" for each touch of the frame, in begin order.
std::string Describe(const InputSystem& input) {
    // Each touch ends with "; ", the last one too, so expected strings need that trailing space. A
    // frame without touches gives an empty string.
    std::string out;
    for (const Touch& t : input.Touches())
        out += fmt::format("{0} {1} {2},{3} d={4},{5}; ", t.fingerId, PhaseName(t.phase), t.position.x, t.position.y,
                           t.deltaPosition.x, t.deltaPosition.y);
    return out;
}

TEST(InputSystem, MouseIsFingerZeroThroughItsPhases) {
    InputSystem input = MakeInput();
    input.HandleEvent(Mouse(SDL_MOUSEMOTION, 10, 10));  // hovering is no touch
    input.Update();
    EXPECT_EQ(Describe(input), "");

    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    // The right button goes down in the same frame and must not add a second touch.
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT));
    input.Update();
    EXPECT_EQ(Describe(input), "0 Began 200,1520 d=0,0; ");
    // No events came in between, so the held touch turns from Began to Stationary.
    input.Update();
    EXPECT_EQ(Describe(input), "0 Stationary 200,1520 d=0,0; ");
    // The two moves end at window (110, 190), design (220, 1540). Measured from (200, 1520), where
    // the last frame left the touch, the delta is (20, 20).
    input.HandleEvent(Mouse(SDL_MOUSEMOTION, 105, 200));
    input.HandleEvent(Mouse(SDL_MOUSEMOTION, 110, 190));
    input.Update();
    EXPECT_EQ(Describe(input), "0 Moved 220,1540 d=20,20; ") << "moves within a frame add up";
    // The release is 10 window pixels above the last move, so the Ended touch still carries a
    // delta of 20.
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 110, 180));
    input.Update();
    EXPECT_EQ(Describe(input), "0 Ended 220,1560 d=0,20; ");
    input.Update();
    EXPECT_EQ(Describe(input), "");
}

TEST(InputSystem, TouchesWithinOneFrameAreNeverLost) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<std::string> frames;
    };
    // The number of expected strings is also the number of updates run. Began gets a frame to
    // itself, so later events wait: the swipe's move and release merge into one Ended with 60 × 2
    // = 120 of movement, and a second tap begins after the first has ended. SDL marks mouse events
    // it makes from touches with SDL_TOUCH_MOUSEID; counting them would report a finger twice.
    const Case cases[] = {
        {"tap", {Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), Mouse(SDL_MOUSEBUTTONUP, 100, 200)},
         {"0 Began 200,1520 d=0,0; ", "0 Ended 200,1520 d=0,0; ", ""}},
        {"swipe", {Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), Mouse(SDL_MOUSEMOTION, 150, 200), Mouse(SDL_MOUSEBUTTONUP, 160, 200)},
         {"0 Began 200,1520 d=0,0; ", "0 Ended 320,1520 d=120,0; ", ""}},
        {"two taps", {Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), Mouse(SDL_MOUSEBUTTONUP, 100, 200),
                      Mouse(SDL_MOUSEBUTTONDOWN, 300, 400), Mouse(SDL_MOUSEBUTTONUP, 300, 400)},
         {"0 Began 200,1520 d=0,0; ", "0 Ended 200,1520 d=0,0; ", "0 Began 600,1120 d=0,0; ", "0 Ended 600,1120 d=0,0; ", ""}},
        {"emulated mouse of a touch screen", {Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputSystem input = MakeInput();
        // The whole list goes in before the first Update, as if it had happened within one frame.
        for (const SDL_Event& e : c.events) input.HandleEvent(e);
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            input.Update();
            EXPECT_EQ(Describe(input), c.frames[f]) << "frame " << f + 1;
        }
    }
}

TEST(InputSystem, FingersAreMultiTouchWithTheLowestFreeIds) {
    InputSystem input = MakeInput();
    // The mouse takes id 0, so the fingers start at 1. They are numbered by arrival, not by SDL's
    // own ids: 77 becomes 1 and 12 becomes 2.
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 0, 960));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 12, 0.25f, 0.75f));
    input.Update();
    EXPECT_EQ(Describe(input), "0 Began 0,0 d=0,0; 1 Began 540,960 d=0,0; 2 Began 270,480 d=0,0; ");
    // Finger positions are fractions of the window with y downwards: 0.25 is 1920 × 0.75 = 1440,
    // which is 480 above the 960 where it began.
    input.HandleEvent(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f));
    input.HandleEvent(Finger(SDL_FINGERUP, 12, 0.25f, 0.75f));
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 0, 960));
    input.Update();
    EXPECT_EQ(Describe(input), "0 Ended 0,0 d=0,0; 1 Moved 540,1440 d=0,480; 2 Ended 270,480 d=0,0; ");
    // Ids 0 and 2 have just ended, and the lower one is taken. The new touch is still listed last,
    // since the list is in begin order and not in id order.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 5, 1.0f, 1.0f));
    input.Update();
    EXPECT_EQ(Describe(input), "1 Stationary 540,1440 d=0,0; 0 Began 1080,0 d=0,0; ")
        << "a new finger takes the lowest free id even while its old touch is ending";
}

TEST(InputSystem, FocusLossCancelsTouchesAndReleasesKeys) {
    InputSystem input = MakeInput();
    input.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
    input.Update();
    input.HandleEvent(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));  // begins in the same frame as the loss
    input.HandleEvent(FocusLost());
    input.HandleEvent(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));  // a late up after the loss means nothing
    input.Update();
    // The finger that was already down is cancelled at once. The one that began in this frame is
    // reported as Began first and cancelled in the next, so whoever follows touches never meets an
    // end without a beginning.
    EXPECT_EQ(Describe(input), "0 Canceled 540,960 d=0,0; 1 Began 108,1728 d=0,0; ");
    EXPECT_FALSE(input.IsKeyDown(Key::Left));
    // No key-up event was sent; losing the focus counts as the release.
    EXPECT_TRUE(input.WasKeyReleased(Key::Left));
    input.Update();
    EXPECT_EQ(Describe(input), "1 Canceled 108,1728 d=0,0; ");
    input.Update();
    EXPECT_EQ(Describe(input), "");
}

TEST(InputSystem, CtrlWheelPinchesAroundTheCursorAndTheWheelAloneScrolls) {
    // A positive notch moves the two fingers apart, a negative one brings them together.
    for (const float notch : {1.0f, -1.0f}) {
        SCOPED_TRACE(notch);
        InputSystem input = MakeInput();
        input.HandleEvent(Mouse(SDL_MOUSEMOTION, 270, 480));  // design (540, 960)
        // Ctrl has to be down before the wheel event, or the notch would scroll.
        input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_LCTRL));
        input.HandleEvent(Wheel(notch));
        input.Update();
        EXPECT_EQ(input.ScrollDelta(), Vector2{});
        ASSERT_EQ(input.Touches().size(), 2u);
        const auto gap = [&] { return Vector2::Distance(input.Touches()[0].position, input.Touches()[1].position); };
        EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
        // The pair is centred on the cursor, which the mouse move above put at (540, 960).
        EXPECT_EQ((input.Touches()[0].position + input.Touches()[1].position) / 2, (Vector2{540, 960}));
        EXPECT_FLOAT_EQ(gap(), InputSystem::PinchStartGap);
        // Both fingers move by PinchStep a frame in opposite directions, so the gap changes by
        // twice that. For the inward notch, PinchStartGap must be at least 2 × PinchStep ×
        // PinchFrames: a distance can't go below zero, and the fingers would cross.
        for (int f = 1; f <= InputSystem::PinchFrames; ++f) {
            input.Update();
            ASSERT_EQ(input.Touches().size(), 2u);
            EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
            EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Moved);
            EXPECT_FLOAT_EQ(gap(), InputSystem::PinchStartGap + notch * 2 * InputSystem::PinchStep * f);
            // What the camera computes: distance before the frame from position − delta.
            const Touch& a = input.Touches()[0];
            const Touch& b = input.Touches()[1];
            const float before = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
            EXPECT_FLOAT_EQ(gap() - before, notch * 2 * InputSystem::PinchStep);
        }
        // The frame after the last move reports the end, and the one after that is empty.
        input.Update();
        EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
        input.Update();
        EXPECT_TRUE(input.Touches().empty());

        input.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_LCTRL));
        input.HandleEvent(Wheel(notch));
        input.Update();
        EXPECT_TRUE(input.Touches().empty());
        EXPECT_EQ(input.ScrollDelta(), (Vector2{0, notch}));
        input.Update();
        EXPECT_EQ(input.ScrollDelta(), Vector2{}) << "the scroll lasts one frame";
    }
}

TEST(InputSystem, EscapeIsTheBackKeyForOneFrame) {
    InputSystem input = MakeInput();
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    input.Update();
    EXPECT_TRUE(input.BackPressed());
    EXPECT_TRUE(input.IsKeyDown(Key::Back));
    // The repeat flag marks a key that is being held: it stays down, but no new press is reported.
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1));  // auto-repeat
    input.Update();
    EXPECT_FALSE(input.BackPressed());
    EXPECT_TRUE(input.IsKeyDown(Key::Back));
    // The release of one key and a full tap of another fall into one frame. The tap must show as
    // pressed although the key is already up when the frame is made.
    input.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    input.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_SPACE));
    input.Update();
    EXPECT_FALSE(input.IsKeyDown(Key::Back));
    EXPECT_TRUE(input.WasKeyReleased(Key::Back));
    EXPECT_TRUE(input.WasKeyPressed(Key::Space)) << "a press and release between frames is still seen";
    EXPECT_FALSE(input.IsKeyDown(Key::Space));
}

TEST(InputSystem, TheSecondaryButtonIsReportedApartFromTouches) {
    InputSystem input = MakeInput();
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT));
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT, SDL_TOUCH_MOUSEID));  // emulated: ignored
    input.Update();
    EXPECT_TRUE(input.WasSecondaryPressed());
    EXPECT_TRUE(input.IsSecondaryDown());
    EXPECT_EQ(input.SecondaryPosition(), (Vector2{200, 1520}));
    EXPECT_EQ(Describe(input), "") << "the right button is no finger";
    input.Update();
    EXPECT_FALSE(input.WasSecondaryPressed()) << "pressed lasts one frame";
    EXPECT_TRUE(input.IsSecondaryDown());

    // A click within one frame is still seen, and a left press beside it is finger 0.
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 100, 200, SDL_BUTTON_RIGHT));
    // The button is released, pressed and released again before the update. It ends up, so it is
    // not down, but the press in between is still reported.
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 50, 60, SDL_BUTTON_RIGHT));
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 50, 60, SDL_BUTTON_RIGHT));
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    input.Update();
    EXPECT_TRUE(input.WasSecondaryPressed());
    EXPECT_FALSE(input.IsSecondaryDown());
    EXPECT_EQ(Describe(input), "0 Began 20,1900 d=0,0; ");

    // The press and the focus loss share a frame, and the loss, coming last, decides that the
    // button is up.
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 30, 30, SDL_BUTTON_RIGHT));
    input.HandleEvent(FocusLost());
    input.Update();
    EXPECT_FALSE(input.IsSecondaryDown()) << "focus loss releases it";
}

TEST(InputSystem, FingersGoThroughWindowPixelsIntoTheGivenMapping) {
    InputSystem input;
    std::vector<Vector2> seen;
    input.SetWindowToDesign([&](Vector2 p) {
        seen.push_back(p);
        // The shift by 1000 shows that the reported position came from this mapping, and the
        // unturned y that nothing else is applied to it.
        return Vector2{p.x + 1000, p.y};
    });
    SDL_Event resize{};
    // The window size comes from this event instead of SetWindowSize. A finger at (0.25, 0.5) of
    // 800 × 600 is therefore window pixel (200, 300).
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 800;
    resize.window.data2 = 600;
    input.HandleEvent(resize);
    input.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f));
    input.HandleEvent(Mouse(SDL_MOUSEMOTION, 7, 9));
    input.Update();
    // The mapping was called once for each pointer event, in order of arrival and with window
    // pixels. The hovering mouse is mapped too, though it makes no touch.
    EXPECT_EQ(seen, (std::vector<Vector2>{{200, 300}, {7, 9}}));
    EXPECT_EQ(Describe(input), "0 Began 1200,300 d=0,0; ");
}
