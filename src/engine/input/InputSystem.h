// Touches, keys and the wheel for one frame, in design pixels (origin
// bottom-left, y up; the screen is 1080 × 1920 or larger on one side, ScreenFit).
//
// Feed it every SDL event with HandleEvent (or, in a replay, recorded events with
// Enqueue), and call Update() once per frame at the start of FramePhase::Input;
// everything that reads input runs after that in the same frame. Events wait in a
// queue until Update turns them into the frame's state, so the state never changes
// in the middle of a frame.
//
// Touches: the left mouse button is finger 0; SDL finger events are real fingers,
// given the lowest id not in use. Each touch is Began on its first frame, then
// Moved or Stationary, then Ended (or Canceled when the window loses focus) on its
// last frame, and is gone the frame after. A finger gets at most one of Began /
// Ended per frame: a touch that begins and ends between two updates is Began on
// one frame and Ended on the next, never lost; moves after a Began wait for the
// next frame. deltaPosition is the movement since the previous frame.
//
// The secondary (right) mouse button is no touch: IsSecondaryDown, and
// WasSecondaryPressed for the one frame it went down, at SecondaryPosition.
//
// Desktop pinch: ctrl + wheel makes two synthetic fingers (ids PinchFingerA and
// PinchFingerB) around the cursor: they begin PinchStartGap apart, move apart
// (wheel up) or together (wheel down) by PinchStep each for PinchFrames frames, and
// end; further notches during the gesture extend it. The wheel alone is
// ScrollDelta().
#pragma once

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

#include <SDL_events.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

namespace Korvath::Engine {

class InputSystem {
public:
    // Window coordinates as SDL gives them (pixels, origin top-left, y down) to design
    // pixels. The application supplies its ScreenFit mapping; the default stretches
    // the window over the design area.
    using WindowToDesign = std::function<Vector2(Vector2 windowPixel)>;
    // Sees every event as it is queued, with the frame number whose Update will
    // consume it: this is what a recorder writes.
    using EventListener = std::function<void(const InputEvent&, std::uint64_t frame)>;

    static constexpr int PinchFingerA = 100;
    static constexpr int PinchFingerB = 101;
    static constexpr int PinchFrames = 4;
    static constexpr float PinchStartGap = 200;
    static constexpr float PinchStep = 15;

    void SetWindowToDesign(WindowToDesign mapping) { m_WindowToDesign = std::move(mapping); }
    void SetWindowSize(int width, int height);
    void SetEventListener(EventListener listener) { m_Listener = std::move(listener); }

    void HandleEvent(const SDL_Event& event);
    void Enqueue(const InputEvent& event);
    void Update();

    // 0 before the first Update; frame N's state is built by the N-th Update.
    [[nodiscard]] std::uint64_t Frame() const { return m_Frame; }
    [[nodiscard]] std::span<const Touch> Touches() const { return m_Touches; }
    [[nodiscard]] Vector2 ScrollDelta() const { return m_Scroll; }
    [[nodiscard]] bool IsKeyDown(Key key) const { return m_KeyHeld[Index(key)]; }
    [[nodiscard]] bool WasKeyPressed(Key key) const { return m_KeyPressed[Index(key)]; }
    [[nodiscard]] bool WasKeyReleased(Key key) const { return m_KeyReleased[Index(key)]; }
    // Escape on desktop, the back key on Android; true for one frame.
    [[nodiscard]] bool BackPressed() const { return WasKeyPressed(Key::Back); }
    [[nodiscard]] bool IsSecondaryDown() const { return m_SecondaryHeld; }
    [[nodiscard]] bool WasSecondaryPressed() const { return m_SecondaryPressed; }
    // Where the secondary button last went down or up, in design pixels.
    [[nodiscard]] Vector2 SecondaryPosition() const { return m_SecondaryPosition; }

private:
    struct Finger {
        Touch touch;
        Vector2 previousPosition;
        bool transitioned = false;  // Began, Ended or Canceled already this frame
    };
    struct Pinch {
        Vector2 centre;
        float direction = 0;
        float gap = 0;
        int movesLeft = 0;
        bool began = false;
    };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    [[nodiscard]] Vector2 ToDesign(float windowX, float windowY) const;
    [[nodiscard]] int AllocateFingerId() const;
    void ForgetSdlState();
    [[nodiscard]] Finger* FindFinger(int fingerId);
    // False when the event must wait for the next frame.
    [[nodiscard]] bool Apply(const InputEvent& event);
    void CancelAll(std::vector<InputEvent>& deferred);
    void AdvancePinch();
    void SetKey(Key key, bool down);

    WindowToDesign m_WindowToDesign;
    EventListener m_Listener;
    int m_WindowWidth = 1080;
    int m_WindowHeight = 1920;

    std::vector<InputEvent> m_Queue;
    std::vector<Finger> m_Fingers;  // in the order they began
    std::vector<Touch> m_Touches;
    Pinch m_Pinch;
    Vector2 m_Scroll;
    std::array<bool, static_cast<std::size_t>(Key::Count)> m_KeyHeld{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> m_KeyPressed{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> m_KeyReleased{};
    bool m_SecondaryHeld = false;
    bool m_SecondaryPressed = false;
    Vector2 m_SecondaryPosition;
    std::uint64_t m_Frame = 0;

    // SDL-side state: what the device has told us so far, ahead of the queue.
    bool m_MouseDown = false;
    bool m_SecondaryMouseDown = false;
    bool m_CtrlHeld = false;
    Vector2 m_MousePosition;
    std::unordered_map<SDL_FingerID, int> m_SdlFingers;
};

}  // namespace Korvath::Engine
