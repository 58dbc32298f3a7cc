// Turns the frame's touches into UI events. For each finger it finds the
// top-most graphic under it (canvases by sorting order, then later graphics over
// earlier ones), skipping what is inactive, not a raycast target, under a
// canvas group that lets touches through, or clipped away by a mask, and sends
// pointer down, up, click, exit and drag events to the nearest handlers above
// that graphic. A click needs the press to stay within the click radius and to
// end over the element it began on; a press that strays becomes a drag of the
// nearest drag handler (a scroll view), and the pressed element gets its up.
//
// Only screen-space canvases take touches; world canvases only draw. Every
// enabled screen canvas is searched: no per-canvas raycaster is needed.
//
// Wiring, once per frame: Process() in the input phase, right after the input
// system's update (its touches, wheel delta and back key), and Update() in the
// late-update phase (scroll glides, list recycling, row layouts, button looks).
// Root canvases are Drawables: the render system's walk draws them.
#pragma once

#include "engine/input/Touch.h"
#include "engine/ui/ClickRecognizer.h"
#include "engine/ui/PointerEvents.h"

#include <map>
#include <span>
#include <vector>

namespace Korvath::Engine {

class Graphic;

struct RaycastHit {
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
};

struct PointerFrame {
    std::span<const Touch> touches;
    Vector2 scrollDelta;      // mouse wheel this frame (y > 0: away from the user)
    Vector2 pointerPosition;  // where the mouse is, for the wheel
    bool backKeyHeld = false;
};

class EventSystem {
public:
    // Delivers this frame's pointer events. Fingers that vanished without an
    // end are cancelled (no click).
    void Process(const PointerFrame& frame);
    // Per-frame movement of scroll views and recycling lists, and button looks
    // (skipped in a frame that will not be seen).
    void Update(float deltaSeconds, bool seen = true);
    [[nodiscard]] bool IsBackKeyHeld() const { return m_BackKeyHeld; }
    // True while some finger is dragging a UI element.
    [[nodiscard]] bool IsDragging() const;

    // Every hit at the point, top-most first.
    [[nodiscard]] static std::vector<RaycastHit> RaycastAll(Vector2 screenPoint);
    [[nodiscard]] static Node* Raycast(Vector2 screenPoint);
    // True when a touch at the point would land on UI (the camera ignores such touches).
    [[nodiscard]] static bool IsPointerOverUI(Vector2 screenPoint) { return Raycast(screenPoint) != nullptr; }

private:
    struct PointerState {
        PointerEventData data;
        NodeHandle over;   // graphic under the finger now
        NodeHandle press;  // got pointer down (or will get the click)
        NodeHandle click;  // handler that may click
        NodeHandle drag;   // handler that drags once the press strays
        ClickRecognizer recognizer;
    };

    void Begin(const Touch& touch);
    void Move(PointerState& state, const Touch& touch);
    void End(PointerState& state, const Touch& touch, bool canceled);
    void UpdateOver(PointerState& state, Node* hit);

    std::map<int, PointerState> m_Pointers;
    bool m_BackKeyHeld = false;
};

}  // namespace Korvath::Engine
