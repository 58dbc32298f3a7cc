/*
 * Moves a content rectangle behind a masked viewport in response to drags, the wheel and its own
 * momentum. The pointer handlers place the content directly, while Tick() measures velocity during
 * a drag and afterwards plays the glide and the spring back to the edge. These paths share
 * CalculateOffset(), which tells how far a proposed position is from a permitted one, and they
 * write through SetContentPosition(), which holds locked axes still. Bounds are compared in the
 * viewport's local space.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include "engine/ui/UiJson.h"

namespace Korvath::Engine {

namespace {

float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }

// A critically damped spring towards target, reaching it in about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step has passed the target, from either side. Snapping there and dropping the
    // velocity prevents oscillation around the edge.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

// The further past the edge, the less the content follows the finger.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows ever more slowly and stays below viewSize. In a view of 1000, a pull of 100 past the
    // edge gives 1000 * (1 - 1 / 1.055), about 52. The sign of the pull is kept.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

// Without a viewport set earlier, the scroll view's own rectangle becomes the viewport and so gets
// the mask. Passing null detaches the content, after which the handlers and Tick() do nothing.
void ScrollRect::SetContent(RectTransform* content) {
    m_Content = content != nullptr ? content->GetNode().Handle() : NodeHandle{};
    if (!m_Viewport) SetViewport(GetNode().GetComponent<RectTransform>());
}

RectTransform* ScrollRect::Content() const {
    return m_Content ? m_Content.Get()->GetComponent<RectTransform>() : nullptr;
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    m_Viewport = viewport != nullptr ? viewport->GetNode().Handle() : NodeHandle{};
    if (viewport != nullptr && viewport->GetNode().GetComponent<RectMask>() == nullptr)
        viewport->GetNode().AddComponent<RectMask>();
}

RectTransform* ScrollRect::Viewport() const {
    const Node* node = m_Viewport ? m_Viewport.Get() : &GetNode();
    return node->GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* view = Viewport();
    if (view == nullptr) return {};
    const Rect& r = view->GetRect();
    return {{r.x, r.y}, {r.XMax(), r.YMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* content = Content();
    const RectTransform* view = Viewport();
    if (content == nullptr || view == nullptr) return {};
    // Goes through world space, so content that is scaled or nested deeper is still measured in
    // the viewport's units.
    const Affine2D toView = view->GetNode().WorldMatrix().Inverse() * content->GetNode().WorldMatrix();
    const Rect& r = content->GetRect();
    Bounds b{toView.Apply({r.x, r.y}), toView.Apply({r.x, r.y})};
    for (const Vector2 corner : {Vector2{r.XMax(), r.y}, Vector2{r.XMax(), r.YMax()}, Vector2{r.x, r.YMax()}}) {
        const Vector2 p = toView.Apply(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

// Returns the correction that would bring the content back within its limits if it were first
// moved by delta; nothing is moved here. Locked axes and unrestricted movement give zero. For a
// view from 0 to 500 and content that would span 30 to 1030, the correction is -30, which closes
// the gap at the low edge.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_Movement == ScrollMovement::Unrestricted || Content() == nullptr) return offset;
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    for (int a = 0; a < 2; ++a) {
        if (a == 0 ? !m_Horizontal : !m_Vertical) continue;
        const float lo = Axis(content.min, a) + Axis(delta, a), hi = Axis(content.max, a) + Axis(delta, a);
        const float vlo = Axis(view.min, a), vhi = Axis(view.max, a);
        float& out = Axis(offset, a);
        if (hi - lo < vhi - vlo) {
            // Short content rests at the start: the top of a vertical list, the left of a row.
            out = a == 1 ? vhi - hi : vlo - lo;
        } else if (lo > vlo) {
            out = vlo - lo;
        } else if (hi < vhi) {
            out = vhi - hi;
        }
    }
    return offset;
}

Vector2 ScrollRect::ContentPosition() const {
    const RectTransform* content = Content();
    return content != nullptr ? content->AnchoredPosition() : Vector2{};
}

// Locked axes keep their current coordinate whatever the caller passes. An unchanged position is
// skipped, which spares a layout of everything below the content.
void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* content = Content();
    if (content == nullptr) return;
    const Vector2 current = content->AnchoredPosition();
    if (!m_Horizontal) position.x = current.x;
    if (!m_Vertical) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

// On each axis 0 means the low edges of content and view meet and 1 means the high edges do, so a
// vertical list is at its top at 1. Content of 1500 in a view of 500 hides 1000; with 250 of that
// below the view's low edge the result is 0.25.
Vector2 ScrollRect::NormalizedPosition() const {
    const Bounds view = ViewBounds(), content = ContentBounds();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        const float hidden = (Axis(content.max, a) - Axis(content.min, a)) - (Axis(view.max, a) - Axis(view.min, a));
        // Content that fits has no range to divide by, so it reports one end or the other.
        Axis(out, a) = hidden <= 0 ? (Axis(view.min, a) > Axis(content.min, a) ? 1.0f : 0.0f)
                                   : (Axis(view.min, a) - Axis(content.min, a)) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    const Bounds view = ViewBounds(), content = ContentBounds();
    Vector2 position = ContentPosition();
    for (int a = 0; a < 2; ++a) {
        const float hidden = (Axis(content.max, a) - Axis(content.min, a)) - (Axis(view.max, a) - Axis(view.min, a));
        if (hidden <= 0) continue;
        // The inverse of NormalizedPosition(): finds where the content's low edge must lie, then
        // shifts the position by the difference. The value isn't clamped, and axes where the
        // content fits are left as they are.
        const float newMin = Axis(view.min, a) - Axis(value, a) * hidden;
        Axis(position, a) += newMin - Axis(content.min, a);
    }
    SetContentPosition(position);
}

Vector2 ScrollRect::PointerInViewport(Vector2 screenPoint) const {
    const RectTransform* view = Viewport();
    return view != nullptr ? Canvas::ToCanvasSpace(view->GetNode()).Inverse().Apply(screenPoint) : screenPoint;
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { m_Velocity = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (Content() == nullptr) return;
    m_Dragging = true;
    // From the press, not from where the drag was recognised: the content stays under the finger.
    m_PointerStart = PointerInViewport(data.pressPosition);
    m_ContentStart = ContentPosition();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!m_Dragging || Content() == nullptr) return;
    // Measured from the start of the drag rather than added up frame by frame, so resistance at an
    // edge doesn't accumulate and the content meets the finger again on the way back.
    Vector2 position = m_ContentStart + (PointerInViewport(data.position) - m_PointerStart);
    const Vector2 offset = CalculateOffset(position - ContentPosition());
    position += offset;
    // The full correction has just been applied, which is the hard stop for clamped movement.
    // Elastic movement gives part of it back: 100 past the edge of a view of 1000 ends up about 52
    // past it.
    if (m_Movement == ScrollMovement::Elastic) {
        const Bounds view = ViewBounds();
        for (int a = 0; a < 2; ++a)
            if (Axis(offset, a) != 0)
                Axis(position, a) -= RubberDelta(Axis(offset, a), Axis(view.max, a) - Axis(view.min, a));
    }
    SetContentPosition(position);
}

// The velocity is kept, so that Tick() can continue the movement as a glide.
void ScrollRect::OnEndDrag(const PointerEventData&) { m_Dragging = false; }

void ScrollRect::OnScroll(const PointerEventData& data) {
    if (Content() == nullptr) return;
    // The wheel turned away from the user brings up what is above.
    Vector2 position = ContentPosition();
    if (m_Vertical) position.y -= data.scrollDelta.y * m_ScrollSensitivity;
    // A view that scrolls only sideways also obeys the ordinary vertical wheel.
    if (m_Horizontal) position.x -= (m_Vertical ? data.scrollDelta.x : data.scrollDelta.x + data.scrollDelta.y) * m_ScrollSensitivity;
    // Elastic content may be pushed past its edge here; Tick() then springs it back.
    if (m_Movement == ScrollMovement::Clamped) position += CalculateOffset(position - ContentPosition());
    SetContentPosition(position);
}

// While a finger drags, this only samples the velocity; otherwise it moves the content. An axis
// that is past its edge in elastic mode springs back, and any other axis glides if inertia is on.
void ScrollRect::Tick(float deltaSeconds) {
    if (Content() == nullptr || deltaSeconds <= 0) return;
    const Vector2 offset = CalculateOffset({});
    if (!m_Dragging && (offset != Vector2{} || m_Velocity != Vector2{})) {
        Vector2 position = ContentPosition();
        for (int a = 0; a < 2; ++a) {
            float& v = Axis(m_Velocity, a);
            if (a == 0 ? !m_Horizontal : !m_Vertical) {
                v = 0;
                continue;
            }
            if (m_Movement == ScrollMovement::Elastic && Axis(offset, a) != 0) {
                float& p = Axis(position, a);
                p = SmoothDamp(p, p + Axis(offset, a), v, m_Elasticity, deltaSeconds);
                if (std::fabs(v) < 1) v = 0;
            } else if (m_Inertia) {
                // Raising the rate to the elapsed time makes the slowdown independent of frame
                // rate: at a rate of 0.1, two ticks of half a second leave the same tenth of the
                // speed as one tick of a second.
                v *= std::pow(m_DecelerationRate, deltaSeconds);
                // Exponential decay would never quite reach zero, so slow movement is cut off to
                // let the content come to rest.
                if (std::fabs(v) < 1) v = 0;
                Axis(position, a) += v * deltaSeconds;
            } else {
                v = 0;
            }
        }
        if (m_Movement == ScrollMovement::Clamped) {
            const Vector2 clamp = CalculateOffset(position - ContentPosition());
            position += clamp;
            // Hitting the end stops the glide instead of pressing on against it.
            if (clamp.x != 0) m_Velocity.x = 0;
            if (clamp.y != 0) m_Velocity.y = 0;
        }
        SetContentPosition(position);
    }
    if (m_Dragging && m_Inertia) {
        const Vector2 velocity = (ContentPosition() - m_PreviousPosition) / deltaSeconds;
        // Blends in the new speed to even out jitter: a frame of 0.02 s moves the velocity 20% of
        // the way, and one of 0.1 s or more replaces it. Holding the finger still lets it fade, so
        // a release after a pause hardly glides.
        m_Velocity = Vector2::Lerp(m_Velocity, velocity, std::min(1.0f, deltaSeconds * 10));
    }
    // Updated on ticks without a drag too, so the first sample of a new drag spans only one tick.
    m_PreviousPosition = ContentPosition();
}

void ScrollRect::OnDisable() {
    s_Enabled.Remove(this);
    // Ends a drag in progress; later OnDrag() calls are ignored until a new drag begins.
    m_Dragging = false;
    m_Velocity = {};
}

// Reads into locals first, so that a throw while reading leaves the settings unchanged.
void ScrollRect::LoadFromJson(const nlohmann::json& json) {
    bool horizontal = m_Horizontal, vertical = m_Vertical, inertia = m_Inertia;
    ScrollMovement movement = m_Movement;
    float elasticity = m_Elasticity, deceleration = m_DecelerationRate, sensitivity = m_ScrollSensitivity;
    UiJson::Read(json, "ScrollRect", "horizontal", horizontal);
    UiJson::Read(json, "ScrollRect", "vertical", vertical);
    UiJson::ReadEnum(json, "ScrollRect", "movementType", movement,
                     {{"Unrestricted", ScrollMovement::Unrestricted}, {"Elastic", ScrollMovement::Elastic},
                      {"Clamped", ScrollMovement::Clamped}});
    UiJson::Read(json, "ScrollRect", "elasticity", elasticity);
    UiJson::Read(json, "ScrollRect", "inertia", inertia);
    UiJson::Read(json, "ScrollRect", "decelerationRate", deceleration);
    UiJson::Read(json, "ScrollRect", "scrollSensitivity", sensitivity);
    m_Horizontal = horizontal;
    m_Vertical = vertical;
    m_Movement = movement;
    m_Elasticity = elasticity;
    m_Inertia = inertia;
    m_DecelerationRate = deceleration;
    m_ScrollSensitivity = sensitivity;
}

}  // namespace Korvath::Engine
