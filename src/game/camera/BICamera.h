// The scene camera every mode looks through: one-finger pan with a glide, pinch
// zoom between a smallest and a largest size, a boundary the view stays inside,
// following a target, scripted moves and shakes. Gestures are ignored while a
// target is followed, while DisableGesture is set, and for touches on the UI.
#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "game/camera/Bounds.h"
#include "game/camera/CameraBase.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Korvath {

class BICamera : public CameraBase {
public:
    // Screen position (design pixels) → whether it lies on screen-space UI.
    using UIProbe = std::function<bool(Engine::Vector2)>;

    // Call once when the camera starts, with the screen's size in pixels.
    void Start(float deviceWidth, float deviceHeight);
    // The screen changed shape: the adaptation, the zoom range and the view's
    // extent follow, and the view is clamped again. Nothing happens for the same shape.
    void OnScreenChanged(float deviceWidth, float deviceHeight);
    void SetUIProbe(UIProbe probe) { m_IsOverUI = std::move(probe); }
    // Asked at each shake: false (the player's reduced motion) leaves the view still.
    void SetShakeAllowed(std::function<bool()> allowed) { m_ShakeAllowed = std::move(allowed); }

    // Per frame: shake, follow or gestures (in the controller's part of the frame) …
    void Update(float elapsed, std::span<const Engine::Touch> touches);
    // … and the glide, after everything else.
    void LateUpdate(float elapsed);

    void SetPosition(const Engine::Vector3& position);
    [[nodiscard]] Engine::Vector3 GetAvailablePosition(Engine::Vector3 position) const;
    [[nodiscard]] Engine::Vector3 GetPosition() const { return GetNode().Position(); }
    void AddPosX(float x);
    void ResetCamera();
    void DefaultOrthographicSize(const Bounds& bounds, float scale);
    void MoveToBottom();
    // The boundary grown to hold the view at its largest zoom: as wide, centred on
    // the boundary's middle, and as tall, upwards from its bottom edge (the side a
    // taller screen adds). A scene whose surroundings are dressed that far sets it
    // so that no zoom or pan shows past them and its middle stays in the middle.
    [[nodiscard]] Bounds HoldingLargestView(const Bounds& bounds) const;
    // Sets that boundary, and sets it again whenever the screen changes shape,
    // until another boundary is set.
    void HoldLargestView(const Bounds& bounds);
    // A scene dressed only as far as its opening view lets nobody zoom out past it
    // (until the next DefaultOrthographicSize or ResetCamera).
    void LimitZoomOut(float largest);
    void Zoom(float speed);
    // A null target ends following.
    void FollowTarget(Engine::Node* target, const Engine::Vector3& offset);
    void MoveTo(float speed, std::vector<Engine::Vector3> targets);
    [[nodiscard]] std::function<bool()> WaitForManualMoveCompleted() const;
    void Shake(float duration, int priority);

    void TouchDown(Engine::Vector2 position);
    void Move(Engine::Vector2 position, float elapsed);
    void TouchUp(Engine::Vector2 position);
    [[nodiscard]] bool IsOverUI(Engine::Vector2 position) const { return m_IsOverUI && m_IsOverUI(position); }

    [[nodiscard]] const Bounds& Boundary() const { return m_Boundary; }
    void SetBoundary(const Bounds& boundary) {
        m_Boundary = boundary;
        m_HeldBounds.reset();
    }
    [[nodiscard]] Engine::Vector2 OrthographicSize() const { return m_OrthographicSize; }
    [[nodiscard]] Engine::Vector2 CameraSize() const { return m_CameraSize; }
    [[nodiscard]] bool DisableGesture() const { return m_DisableGesture; }
    void SetDisableGesture(bool disable) { m_DisableGesture = disable; }
    [[nodiscard]] bool ManualMoving() const { return m_ManualMoving; }
    [[nodiscard]] bool Inertia() const { return m_Inertia; }
    [[nodiscard]] Engine::Vector3 Velocity() const { return m_Velocity; }
    [[nodiscard]] int ShakePriority() const { return m_ShakePriority; }

protected:
    void OnDisable() override;

private:
    void RecomputeCameraSize();
    void StepShake(float elapsed);
    void StepManualMove(float elapsed);
    void HandleGestures(std::span<const Engine::Touch> touches, float elapsed);
    [[nodiscard]] Engine::Vector2 ScreenToWorld(Engine::Vector2 screen) const;

    Engine::Vector2 m_StartTouchPosition;
    Engine::Vector2 m_PreTouchPosition;
    Bounds m_Boundary;
    std::optional<Bounds> m_HeldBounds;  // what HoldLargestView grows, while it holds
    std::optional<Engine::Vector2> m_ZoomLimits;  // LimitZoomOut's range, until a scene sets its view again
    Engine::Vector2 m_OrthographicSize;
    float m_ZoomSpeed = 0.02f;
    Engine::Vector2 m_CameraSize;
    bool m_CanMove = false;
    bool m_DisableGesture = false;
    Engine::NodeHandle m_FollowTarget;
    Engine::Vector3 m_FollowOffset;
    bool m_ManualMoving = false;
    std::vector<Engine::Vector3> m_MoveTargets;
    std::size_t m_MoveIndex = 0;
    float m_MoveSpeed = 0;
    bool m_Inertia = false;
    float m_DecelerationRate = 0.0001f;
    Engine::Vector3 m_Velocity;
    Engine::Vector3 deltaPos;
    int m_ShakePriority = 0;
    float m_ShakeDuration = 0;
    float m_ShakeTime = 0;
    UIProbe m_IsOverUI;
    std::function<bool()> m_ShakeAllowed;
};

}  // namespace Korvath
