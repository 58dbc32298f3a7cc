/*
 * Turns SDL events into queued input events and, once per frame, turns the queue into the touches,
 * keys and scroll the game reads. HandleEvent tracks the device (buttons, ctrl, finger ids) and
 * calls Enqueue, which tells the listener and appends to m_Queue. Update clears the one-frame
 * state, runs the queue through Apply, lets AdvancePinch drive the synthetic fingers and rebuilds
 * m_Touches. An event that Apply refuses returns to m_Queue for the next Update. The device state
 * therefore runs ahead of the frame state, and the two must be kept apart.
 */
#include "engine/input/InputSystem.h"

#include "engine/render/RenderTypes.h"

#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <algorithm>
#include <optional>

namespace Korvath::Engine {
namespace {

// A key with no mapping gives nullopt, so it is neither queued nor shown to the listener.
std::optional<Key> KeyFromSdl(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return std::nullopt;
    }
}

bool IsTouchEvent(InputEventType type) {
    return type == InputEventType::TouchBegan || type == InputEventType::TouchMoved ||
           type == InputEventType::TouchEnded || type == InputEventType::TouchCanceled;
}

}  // namespace

// A size of 0 becomes 1, since ToDesign divides by both values.
void InputSystem::SetWindowSize(int width, int height) {
    m_WindowWidth = std::max(width, 1);
    m_WindowHeight = std::max(height, 1);
}

// A supplied mapping wins; otherwise the window is stretched and y flipped. With a 1080 × 1920
// design area and a 540 × 960 window, pixel (270, 240) becomes x = 270 * 1080 / 540 = 540 and y =
// (960 - 240) * 1920 / 960 = 1440.
Vector2 InputSystem::ToDesign(float windowX, float windowY) const {
    if (m_WindowToDesign) return m_WindowToDesign({windowX, windowY});
    const auto w = static_cast<float>(m_WindowWidth);
    const auto h = static_cast<float>(m_WindowHeight);
    return {windowX * DesignWidth / w, (h - windowY) * DesignHeight / h};
}

// The mouse holds id 0 while its left button is down, so a finger landing then gets at least 1.
int InputSystem::AllocateFingerId() const {
    for (int id = 0;; ++id) {
        const bool taken = (id == 0 && m_MouseDown) ||
                           std::any_of(m_SdlFingers.begin(), m_SdlFingers.end(), [id](const auto& f) { return f.second == id; });
        if (!taken) return id;
    }
}

// Clears the device side only; the frame state follows when Update reaches the Cancel event.
// Without this, a button released while the window had no focus would still count as down, and its
// next press would be ignored.
void InputSystem::ForgetSdlState() {
    m_MouseDown = false;
    m_SecondaryMouseDown = false;
    m_CtrlHeld = false;
    m_SdlFingers.clear();
}

void InputSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send emulated mouse events; the finger events are the real ones.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            if (e.button.button == SDL_BUTTON_RIGHT) {
                if (m_SecondaryMouseDown) return;
                m_SecondaryMouseDown = true;
                Enqueue({.type = InputEventType::SecondaryDown,
                         .position = ToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
                return;
            }
            if (e.button.button != SDL_BUTTON_LEFT || m_MouseDown) return;
            // A real finger may already hold id 0; a mouse press would then mix two touches under
            // one id.
            if (std::any_of(m_SdlFingers.begin(), m_SdlFingers.end(), [](const auto& f) { return f.second == 0; })) return;
            m_MouseDown = true;
            m_MousePosition = ToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            Enqueue({.type = InputEventType::TouchBegan, .fingerId = 0, .position = m_MousePosition});
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            // Kept current with no button down too, because a ctrl + wheel pinch is centred on it.
            m_MousePosition = ToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (m_MouseDown) Enqueue({.type = InputEventType::TouchMoved, .fingerId = 0, .position = m_MousePosition});
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            if (e.button.button == SDL_BUTTON_RIGHT) {
                if (!m_SecondaryMouseDown) return;
                m_SecondaryMouseDown = false;
                Enqueue({.type = InputEventType::SecondaryUp,
                         .position = ToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
                return;
            }
            if (e.button.button != SDL_BUTTON_LEFT || !m_MouseDown) return;
            m_MouseDown = false;
            m_MousePosition = ToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            Enqueue({.type = InputEventType::TouchEnded, .fingerId = 0, .position = m_MousePosition});
            return;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const Vector2 delta{e.wheel.preciseX * flip, e.wheel.preciseY * flip};
            // With ctrl held only the sign of the vertical movement counts: wheel events of 0.25
            // and of 3 each queue one pinch notch.
            if (m_CtrlHeld) {
                if (delta.y != 0)
                    Enqueue({.type = InputEventType::Pinch, .position = m_MousePosition, .delta = {delta.y > 0 ? 1.0f : -1.0f, 0}});
            } else if (delta.x != 0 || delta.y != 0) {
                Enqueue({.type = InputEventType::Scroll, .delta = delta});
            }
            return;
        }
        case SDL_FINGERDOWN: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || m_SdlFingers.contains(e.tfinger.fingerId)) return;
            const int id = AllocateFingerId();
            m_SdlFingers.emplace(e.tfinger.fingerId, id);
            // SDL gives finger coordinates as fractions of the window, so they are scaled to
            // window pixels before ToDesign.
            Enqueue({.type = InputEventType::TouchBegan, .fingerId = id,
                     .position = ToDesign(e.tfinger.x * static_cast<float>(m_WindowWidth), e.tfinger.y * static_cast<float>(m_WindowHeight))});
            return;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto it = m_SdlFingers.find(e.tfinger.fingerId);
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || it == m_SdlFingers.end()) return;
            const bool up = e.type == SDL_FINGERUP;
            Enqueue({.type = up ? InputEventType::TouchEnded : InputEventType::TouchMoved, .fingerId = it->second,
                     .position = ToDesign(e.tfinger.x * static_cast<float>(m_WindowWidth), e.tfinger.y * static_cast<float>(m_WindowHeight))});
            // The id is free at once, so a new finger may take it before the next Update. The
            // queue then holds Ended and Began for one id, which Update spreads over two frames.
            if (up) m_SdlFingers.erase(it);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            if (e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL) m_CtrlHeld = down;
            // SetKey would ignore repeats of a held key, but they would still reach the listener
            // and fill a recording.
            if (e.key.repeat) return;
            if (const auto key = KeyFromSdl(e.key.keysym.sym))
                Enqueue({.type = down ? InputEventType::KeyDown : InputEventType::KeyUp, .key = *key});
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetWindowSize(e.window.data1, e.window.data2);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ForgetSdlState();
                Enqueue({.type = InputEventType::Cancel});
            }
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            ForgetSdlState();
            Enqueue({.type = InputEventType::Cancel});
            return;
        default: return;
    }
}

void InputSystem::Enqueue(const InputEvent& event) {
    // m_Frame is still the last finished frame, hence + 1. Events that Update puts back into
    // m_Queue do not pass here again, so the listener sees each once, with the frame that first
    // took it up; a replay then defers it the same way.
    if (m_Listener) m_Listener(event, m_Frame + 1);
    m_Queue.push_back(event);
}

// The pointer goes into m_Fingers and must not be kept once a finger is added or removed.
InputSystem::Finger* InputSystem::FindFinger(int fingerId) {
    const auto it = std::find_if(m_Fingers.begin(), m_Fingers.end(), [fingerId](const Finger& f) { return f.touch.fingerId == fingerId; });
    return it == m_Fingers.end() ? nullptr : &*it;
}

// Only a change sets an edge flag. Down and up between two updates leave the key not held, with
// both pressed and released true, so a quick tap is still seen.
void InputSystem::SetKey(Key key, bool down) {
    const std::size_t i = Index(key);
    if (m_KeyHeld[i] == down) return;
    m_KeyHeld[i] = down;
    (down ? m_KeyPressed : m_KeyReleased)[i] = true;
}

bool InputSystem::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::TouchBegan: {
            if (Finger* f = FindFinger(e.fingerId)) return !f->transitioned;  // a second press of a held finger means nothing
            m_Fingers.push_back({.touch = {.fingerId = e.fingerId, .position = e.position, .phase = TouchPhase::Began},
                                 .previousPosition = e.position,
                                 .transitioned = true});
            return true;
        }
        case InputEventType::TouchMoved:
        case InputEventType::TouchEnded:
        case InputEventType::TouchCanceled: {
            Finger* f = FindFinger(e.fingerId);
            // With no such finger down there is nothing to change; true drops the event instead of
            // leaving it to wait.
            if (!f) return true;
            if (f->transitioned) return false;
            Touch& t = f->touch;
            if (e.type != InputEventType::TouchCanceled) t.position = e.position;
            // Measured from the previous frame, not the previous event: from x = 100, moves to 110
            // and 125 in one frame give 25. Moving away and back gives zero, hence Stationary.
            t.deltaPosition = t.position - f->previousPosition;
            if (e.type == InputEventType::TouchMoved) {
                t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
            } else {
                t.phase = e.type == InputEventType::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
                f->transitioned = true;
            }
            return true;
        }
        case InputEventType::Scroll: m_Scroll += e.delta; return true;
        case InputEventType::Pinch:
            // A gesture that has begun still runs with 0 moves left until AdvancePinch ends it, so
            // a notch arriving then continues it with the same fingers and gap.
            if (m_Pinch.movesLeft == 0 && !m_Pinch.began) {
                m_Pinch = {.centre = e.position, .direction = e.delta.x, .gap = PinchStartGap, .movesLeft = PinchFrames};
            } else {
                m_Pinch.direction = e.delta.x;
                m_Pinch.movesLeft += PinchFrames;
            }
            return true;
        case InputEventType::KeyDown: SetKey(e.key, true); return true;
        case InputEventType::KeyUp: SetKey(e.key, false); return true;
        case InputEventType::SecondaryDown:
            // A second down while held is no new press. SecondaryUp leaves the flag alone, so down
            // and up in one frame still show as a press.
            m_SecondaryPressed = m_SecondaryPressed || !m_SecondaryHeld;
            m_SecondaryHeld = true;
            m_SecondaryPosition = e.position;
            return true;
        case InputEventType::SecondaryUp:
            m_SecondaryHeld = false;
            m_SecondaryPosition = e.position;
            return true;
        case InputEventType::Cancel: return true;  // handled by Update, which owns the deferral
    }
    return true;
}

// Takes one step per frame: begin, movesLeft moves, end. A single notch lasts 1 + 4 + 1 = 6
// frames; outward, the gap grows by 2 * 15 = 30 per move, from 200 to 320.
void InputSystem::AdvancePinch() {
    if (m_Pinch.movesLeft == 0 && !m_Pinch.began) return;
    const Vector2 half{m_Pinch.gap / 2, 0};
    const auto place = [&](InputEventType type) {
        (void)Apply({.type = type, .fingerId = PinchFingerA, .position = m_Pinch.centre - half});
        (void)Apply({.type = type, .fingerId = PinchFingerB, .position = m_Pinch.centre + half});
    };
    if (!m_Pinch.began) {
        m_Pinch.began = true;
        place(InputEventType::TouchBegan);
    } else if (m_Pinch.movesLeft > 0) {
        --m_Pinch.movesLeft;
        // The fingers never cross: the gesture stops closing at a small gap.
        m_Pinch.gap = std::max(m_Pinch.gap + 2 * PinchStep * m_Pinch.direction, 2 * PinchStep);
        const Vector2 moved{m_Pinch.gap / 2, 0};
        (void)Apply({.type = InputEventType::TouchMoved, .fingerId = PinchFingerA, .position = m_Pinch.centre - moved});
        (void)Apply({.type = InputEventType::TouchMoved, .fingerId = PinchFingerB, .position = m_Pinch.centre + moved});
    } else {
        place(InputEventType::TouchEnded);
        m_Pinch = {};
    }
}

void InputSystem::Update() {
    ++m_Frame;
    // Finished touches have had their one frame. Removing them first also lets a waiting Began
    // with the same id start in this frame.
    std::erase_if(m_Fingers, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& f : m_Fingers) {
        f.previousPosition = f.touch.position;
        f.touch.deltaPosition = {};
        f.touch.phase = TouchPhase::Stationary;
        f.transitioned = false;
    }
    m_Scroll = {};
    m_KeyPressed = {};
    m_KeyReleased = {};
    m_SecondaryPressed = false;

    // Events that cannot apply this frame wait, in order, with every later event of
    // the same finger, so that each finger's history is replayed in sequence.
    std::vector<InputEvent> pending;
    // After the swap m_Queue can collect the events that must wait, ahead of whatever is enqueued
    // later. If a new finger's Began, Moved and Ended arrive together, Began applies now; the
    // other two wait and both apply in the next frame, which shows Ended.
    pending.swap(m_Queue);
    std::vector<int> blocked;
    const auto isBlocked = [&](int id) { return std::find(blocked.begin(), blocked.end(), id) != blocked.end(); };
    for (const InputEvent& e : pending) {
        if (e.type == InputEventType::Cancel) {
            for (Finger& f : m_Fingers) {
                const int id = f.touch.fingerId;
                if (id == PinchFingerA || id == PinchFingerB) {
                    if (!f.transitioned) f.touch.phase = TouchPhase::Canceled;
                    f.transitioned = true;
                    continue;
                }
                // A finger that began this frame refuses the cancel, so it shows Began now and
                // Canceled in the next frame. A blocked finger may have a Began waiting, and its
                // cancel must queue behind that.
                const InputEvent cancel{.type = InputEventType::TouchCanceled, .fingerId = id};
                if (isBlocked(id) || !Apply(cancel)) {
                    m_Queue.push_back(cancel);
                    if (!isBlocked(id)) blocked.push_back(id);
                }
            }
            if (m_Pinch.began) m_Pinch = {};
            // SetKey marks a release only for keys that were held.
            for (std::size_t k = 0; k < m_KeyHeld.size(); ++k) SetKey(static_cast<Key>(k), false);
            m_SecondaryHeld = false;
            continue;
        }
        // Keys, scroll and the secondary button are not held back by a blocked finger, so they can
        // take effect before a touch event queued ahead of them.
        if (IsTouchEvent(e.type) && isBlocked(e.fingerId)) {
            m_Queue.push_back(e);
        } else if (!Apply(e)) {
            m_Queue.push_back(e);
            blocked.push_back(e.fingerId);
        }
    }
    // Comes after the queue, so a notch shows its fingers in the frame that consumes it, and
    // before m_Touches is rebuilt, so they are included.
    AdvancePinch();

    // Touches() is a view of this vector, so a span must not be kept across an Update.
    m_Touches.clear();
    for (const Finger& f : m_Fingers) m_Touches.push_back(f.touch);
}

}  // namespace Korvath::Engine
