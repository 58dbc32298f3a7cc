// What the event system tells UI elements about a finger, and the handler
// interfaces an element implements to hear it. An event goes to the nearest
// node, from the touched graphic upwards, that has a component handling it.
// Handlers may close or destroy their own UI while they run: the event system
// keeps only node handles between events and rechecks them after every call.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace Korvath::Engine {

struct PointerEventData {
    int fingerId = 0;
    Vector2 position;       // design pixels, now
    Vector2 pressPosition;  // where the finger went down
    Vector2 delta;          // since the previous frame
    Vector2 scrollDelta;    // mouse wheel, for scroll events
    bool dragging = false;
    NodeHandle pressed;     // the graphic hit when the finger went down
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Sent when the finger leaves the element it was over, or lifts off it.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // On finger down over the element, before any drag: a chance to stop movement.
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace Korvath::Engine
