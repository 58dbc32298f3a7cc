#include "game/camera/BICamera.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace Korvath {

using Engine::Vector2;
using Engine::Vector3;

namespace {
constexpr float ClickSlop = 10;  // pixels a press may travel before a UI hit pauses the pan
}

void BICamera::Start(float deviceWidth, float deviceHeight) {
    SetCameraSize(deviceWidth, deviceHeight);
    const float s = CurrentCamera() ? CurrentCamera()->OrthographicSize() : Engine::Camera::DefaultSize;
    m_OrthographicSize = {s, s * 1.3f};
    RecomputeCameraSize();
    // The boundary is exactly the starting view, so the camera cannot pan until another boundary
    // is set or the view is zoomed in.
    m_Boundary = Bounds::FromCenterSize({}, {m_CameraSize.x, m_CameraSize.y, 0});
}

void BICamera::OnScreenChanged(float deviceWidth, float deviceHeight) {
    if (deviceWidth * device_height == deviceHeight * device_width) return;
    const float change = SetCameraSize(deviceWidth, deviceHeight);
    m_OrthographicSize = m_OrthographicSize * change;
    if (m_ZoomLimits) m_ZoomLimits = *m_ZoomLimits * change;
    RecomputeCameraSize();
    if (m_HeldBounds) m_Boundary = HoldingLargestView(*m_HeldBounds);
    SetPosition(GetNode().Position());
}

void BICamera::RecomputeCameraSize() {
    const float s = CurrentCamera() ? CurrentCamera()->OrthographicSize() : Engine::Camera::DefaultSize;
    // The orthographic size is half the view's height: size 5 at aspect 0.5 gives a view 5 wide
    // and 10 high.
    m_CameraSize = {2 * s * Aspect(), 2 * s};
}

Vector3 BICamera::GetAvailablePosition(Vector3 p) const {
    const Vector3 min = m_Boundary.Min(), max = m_Boundary.Max();
    // A view taller than the boundary always rests on its bottom edge (the side a
    // taller screen adds to is the top); testing the two edges in turn would put it
    // on the top edge for points above, so successive clamps would flip it. A view
    // wider than the boundary (a tablet, a window) is centred on it: resting on the
    // left edge put the towers of the duel off centre with void on the right.
    auto clamp = [](float v, float lo, float hi, float extent, bool centreWhenWider) {
        if (hi - lo <= extent) return centreWhenWider ? (lo + hi) / 2 : lo + extent / 2;
        if (lo >= v - extent / 2) return lo + extent / 2;
        if (hi <= v + extent / 2) return hi - extent / 2;
        return v;
    };
    p.x = clamp(p.x, min.x, max.x, m_CameraSize.x, true);
    p.y = clamp(p.y, min.y, max.y, m_CameraSize.y, false);
    return p;
}

void BICamera::SetPosition(const Vector3& position) { GetNode().SetPosition(GetAvailablePosition(position)); }

void BICamera::AddPosX(float x) {
    Vector3 p = GetNode().Position();
    p.x += x;
    // This sets the node directly, so the shift may leave the boundary until the next call of
    // SetPosition clamps it.
    GetNode().SetPosition(p);
}

void BICamera::ResetCamera() {
    m_HeldBounds.reset();
    m_ZoomLimits.reset();
    GetNode().SetPosition({0, 0, GetNode().Position().z});
    if (CurrentCamera()) CurrentCamera()->SetOrthographicSize(m_OrthographicSize.x);
    RecomputeCameraSize();
    m_Boundary = Bounds::FromCenterSize({}, {m_CameraSize.x, m_CameraSize.y, 0});
}

void BICamera::DefaultOrthographicSize(const Bounds& bounds, float scale) {
    m_ZoomLimits.reset();
    m_Boundary = bounds;
    m_HeldBounds.reset();
    if (CurrentCamera()) CurrentCamera()->SetOrthographicSize(m_OrthographicSize.x * scale);
    RecomputeCameraSize();
    m_OrthographicSize.y = m_OrthographicSize.x * 1.5f;
}

void BICamera::MoveToBottom() {
    SetPosition({0, m_Boundary.Min().y + m_CameraSize.y / 2, GetNode().Position().z});
}

Bounds BICamera::HoldingLargestView(const Bounds& bounds) const {
    const Vector2 largest{2 * m_OrthographicSize.y * Aspect(), 2 * m_OrthographicSize.y};
    const Vector3 size{std::max(bounds.Size().x, largest.x), std::max(bounds.Size().y, largest.y), bounds.Size().z};
    // The bottom edge stays put and extra height goes on top, while extra width is split between
    // both sides. Bounds 8 high from y = -4 with a largest view of 12 become -4 to 8.
    return Bounds::FromCenterSize({bounds.center.x, bounds.Min().y + size.y / 2, bounds.center.z}, size);
}

void BICamera::HoldLargestView(const Bounds& bounds) {
    m_Boundary = HoldingLargestView(bounds);
    m_HeldBounds = bounds;
}

void BICamera::LimitZoomOut(float largest) {
    // A view framed tighter than the closest zoom (the battle's field on a tablet)
    // makes that framing the closest too: the first pinch must not jump outwards.
    // The school's own limits stay as they are for the next scene that sets its view.
    const float closest = std::min(m_OrthographicSize.x, largest);
    m_ZoomLimits = Vector2{closest, std::max(closest, std::min(m_OrthographicSize.y, largest))};
}

void BICamera::Zoom(float speed) {
    if (CurrentCamera() == nullptr) return;
    const Vector2 limits = m_ZoomLimits.value_or(m_OrthographicSize);
    const float size = std::min(limits.y, std::max(limits.x, CurrentCamera()->OrthographicSize() + speed));
    CurrentCamera()->SetOrthographicSize(size);
    RecomputeCameraSize();
    SetPosition(GetNode().Position());
}

void BICamera::FollowTarget(Engine::Node* target, const Vector3& offset) {
    m_ManualMoving = false;
    m_MoveTargets.clear();
    m_FollowOffset = offset;
    // A null target ends the follow and hands control back to gestures. Either way a scripted move
    // in progress is dropped.
    m_FollowTarget = target ? target->Handle() : Engine::NodeHandle{};
}

void BICamera::MoveTo(float speed, std::vector<Vector3> targets) {
    m_MoveTargets = std::move(targets);
    m_MoveIndex = 0;
    m_MoveSpeed = speed;
    m_ManualMoving = true;
    // An empty path counts as completed at once, so nobody waits for a move that will not start.
    if (m_MoveTargets.empty()) m_ManualMoving = false;
}

std::function<bool()> BICamera::WaitForManualMoveCompleted() const {
    // The check also turns true when a move is cut short by FollowTarget or OnDisable. It captures
    // this, so it must not be called after the camera is gone.
    return [this] { return !m_ManualMoving; };
}

void BICamera::Shake(float duration, int priority) {
    if (priority < m_ShakePriority) return;
    // The player asked for reduced motion: the view holds still.
    if (m_ShakeAllowed && !m_ShakeAllowed()) return;
    m_ShakeDuration = duration;
    m_ShakeTime = 0;
    m_ShakePriority = priority;
}

void BICamera::OnDisable() {
    // The scripted move is the camera's routine: it stops with the component.
    m_ManualMoving = false;
    m_MoveTargets.clear();
}

void BICamera::StepShake(float elapsed) {
    if (m_ShakePriority <= 0) return;
    if (m_ShakeDuration > 0) {
        m_ShakeTime += elapsed;
        if (m_ShakeTime > m_ShakeDuration) m_ShakePriority = 0;
    }
    Vector3 p = GetNode().Position() - deltaPos;
    deltaPos = Engine::Random::Looks().InsideUnitSphere() / 10;
    p += deltaPos;
    if (m_ShakePriority == 0) {
        // Only the shake's own offset is taken back, so a follow or a pan during the
        // shake keeps the ground it gained instead of snapping to where it began.
        p -= deltaPos;
        deltaPos = {};
    }
    GetNode().SetPosition(p);
}

void BICamera::StepManualMove(float elapsed) {
    if (!m_ManualMoving) return;
    while (m_MoveIndex < m_MoveTargets.size()) {
        // The target is clamped first, because the camera could never come within 0.01 of a point
        // outside the boundary and the move would not end. The distance includes z, so targets
        // should carry the camera's own z unless its depth is meant to change.
        const Vector3 target = GetAvailablePosition(m_MoveTargets[m_MoveIndex]);
        const Vector3 p = GetNode().Position();
        const Vector3 to = target - p;
        const float distance = to.Magnitude();
        if (distance < 0.01f) {
            ++m_MoveIndex;
            continue;
        }
        // Speed 5 over 0.02 seconds gives a step of 0.1; the minimum keeps the last step from
        // overshooting.
        const float step = std::min(distance, m_MoveSpeed * elapsed);
        SetPosition(p + to / distance * step);
        return;
    }
    m_ManualMoving = false;
    m_MoveTargets.clear();
}

void BICamera::Update(float elapsed, std::span<const Engine::Touch> touches) {
    StepShake(elapsed);
    StepManualMove(elapsed);
    if (Engine::Node* target = m_FollowTarget.Get()) {
        const Vector3 p = GetNode().Position();
        // Each call closes a tenth of the remaining gap, so 10 units become 9, then 8.1. Gestures
        // are not read while a target is followed.
        const Vector3 next = Vector3::Lerp(p, target->Position() + m_FollowOffset, 0.1f);
        SetPosition({next.x, next.y, p.z});
        return;
    }
    if (!m_DisableGesture) HandleGestures(touches, elapsed);
}

void BICamera::HandleGestures(std::span<const Engine::Touch> touches, float elapsed) {
    using Engine::TouchPhase;
    if (touches.size() == 1) {
        const Engine::Touch& t = touches[0];
        if (t.phase == TouchPhase::Began) {
            TouchDown(t.position);
        } else if (t.phase == TouchPhase::Moved) {
            Move(t.position, elapsed);
        } else if (t.phase == TouchPhase::Ended) {
            TouchUp(t.position);
        }
    } else if (touches.size() == 2) {
        // A second finger ends the pan, and the finger left afterwards cannot resume it without a
        // new press.
        m_CanMove = false;
        m_Inertia = false;
        const Engine::Touch& a = touches[0];
        const Engine::Touch& b = touches[1];
        if (IsOverUI(a.position) || IsOverUI(b.position)) return;
        if (a.phase != TouchPhase::Moved && b.phase != TouchPhase::Moved) return;
        const float previous = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        const float current = Vector2::Distance(a.position, b.position);
        // Fingers moving apart from 200 to 260 pixels give -60, which shrinks the view and zooms
        // in when m_ZoomSpeed is positive.
        Zoom((previous - current) * m_ZoomSpeed);
    }
}

Vector2 BICamera::ScreenToWorld(Vector2 screen) const {
    return CurrentCamera() ? CurrentCamera()->ScreenToWorld(screen) : screen / 100;
}

void BICamera::TouchDown(Vector2 position) {
    if (IsOverUI(position)) return;
    m_StartTouchPosition = m_PreTouchPosition = position;
    m_CanMove = true;
}

void BICamera::Move(Vector2 position, float elapsed) {
    if (!m_CanMove) return;
    if (Vector2::Distance(position, m_StartTouchPosition) > ClickSlop && IsOverUI(position)) return;
    // Both points are converted before the camera moves, so they share one view. The camera then
    // moves the opposite way, which keeps the ground under the finger.
    const Vector2 d = ScreenToWorld(position) - ScreenToWorld(m_PreTouchPosition);
    const Vector3 delta{d.x, d.y, 0};
    SetPosition(GetNode().Position() - delta);
    m_PreTouchPosition = position;
    // The velocity is smoothed so that one jerky frame does not decide the glide: a frame of 0.02
    // seconds blends in 20 percent of its own speed.
    if (elapsed > 0) m_Velocity = Vector3::Lerp(m_Velocity, delta / elapsed, std::min(1.0f, elapsed * 10));
}

void BICamera::TouchUp(Vector2) {
    m_CanMove = false;
    m_Inertia = m_Velocity.SqrMagnitude() != 0;
}

void BICamera::LateUpdate(float elapsed) {
    if (!m_Inertia || m_Velocity.SqrMagnitude() == 0) return;
    // The rate is the part of the speed left after one second, and the power makes the slowdown
    // independent of frame length. Below 1 unit a second the glide stops outright instead of
    // creeping on.
    m_Velocity = m_Velocity * std::pow(m_DecelerationRate, elapsed);
    if (m_Velocity.Magnitude() < 1) m_Velocity = {};
    SetPosition(GetNode().Position() - m_Velocity * elapsed);
}

}  // namespace Korvath
