// A scroll view: the content rectangle moves inside the viewport when dragged
// (once the press leaves the click radius), keeps gliding after release with a
// velocity that decays by the deceleration rate per second, and is held inside
// the viewport either softly (elastic: pulled past an edge with resistance,
// springing back) or hard (clamped). The wheel scrolls it. The viewport gets a
// RectMask, so rows outside it are neither drawn nor touched.
//
// Positions are the content's anchored position; normalized positions run from
// 0 (bottom or left end) to 1 (top or right end).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/EnabledList.h"
#include "engine/scene/Node.h"
#include "engine/ui/PointerEvents.h"

#include <nlohmann/json_fwd.hpp>

namespace Korvath::Engine {

class RectTransform;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
public:
    // The content moves; the viewport (this node when unset) shows and clips it.
    void SetContent(RectTransform* content);
    [[nodiscard]] RectTransform* Content() const;
    void SetViewport(RectTransform* viewport);
    [[nodiscard]] RectTransform* Viewport() const;

    void SetHorizontal(bool value) { m_Horizontal = value; }
    void SetVertical(bool value) { m_Vertical = value; }
    [[nodiscard]] bool Horizontal() const { return m_Horizontal; }
    [[nodiscard]] bool Vertical() const { return m_Vertical; }
    void SetMovementType(ScrollMovement type) { m_Movement = type; }
    [[nodiscard]] ScrollMovement MovementType() const { return m_Movement; }
    void SetElasticity(float seconds) { m_Elasticity = seconds; }
    void SetInertia(bool value) { m_Inertia = value; }
    // Fraction of the velocity left after one second of gliding.
    void SetDecelerationRate(float rate) { m_DecelerationRate = rate; }
    void SetScrollSensitivity(float pixelsPerNotch) { m_ScrollSensitivity = pixelsPerNotch; }

    [[nodiscard]] Vector2 Velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 v) { m_Velocity = v; }
    void StopMovement() { m_Velocity = {}; }
    [[nodiscard]] bool IsDragging() const { return m_Dragging; }

    [[nodiscard]] Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 position);
    [[nodiscard]] Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    // How far the content must move to sit inside the viewport (zero when it does).
    [[nodiscard]] Vector2 OutOfBoundsOffset() const { return CalculateOffset({}); }

    // Glide, spring back and clamp; called once per frame by the event system.
    void Tick(float deltaSeconds);

    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

    // Fields: horizontal, vertical, movementType ("Unrestricted"|"Elastic"|"Clamped"),
    // elasticity, inertia, decelerationRate, scrollSensitivity; content and viewport are
    // node paths resolved by the loader.
    void LoadFromJson(const nlohmann::json& json);

    // The scroll views that are active and enabled, for the event system.
    [[nodiscard]] static EnabledList<ScrollRect>& Enabled() { return s_Enabled; }

protected:
    void OnEnable() override { s_Enabled.Add(this); }
    void OnDisable() override;
    void OnDestroy() override { s_Enabled.Remove(this); }

private:
    static inline EnabledList<ScrollRect> s_Enabled;
    struct Bounds {
        Vector2 min, max;
    };
    [[nodiscard]] Bounds ViewBounds() const;
    [[nodiscard]] Bounds ContentBounds() const;
    [[nodiscard]] Vector2 CalculateOffset(Vector2 delta) const;
    [[nodiscard]] Vector2 PointerInViewport(Vector2 screenPoint) const;

    NodeHandle m_Content;
    NodeHandle m_Viewport;
    bool m_Horizontal = false;
    bool m_Vertical = true;
    ScrollMovement m_Movement = ScrollMovement::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 40;
    Vector2 m_Velocity;
    bool m_Dragging = false;
    Vector2 m_PointerStart;
    Vector2 m_ContentStart;
    Vector2 m_PreviousPosition;
};

}  // namespace Korvath::Engine
