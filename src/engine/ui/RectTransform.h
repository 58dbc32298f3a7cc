// The layout rectangle of a UI node. Anchors pick a box inside the parent's
// rectangle (fractions of it), the size delta grows that box, and the pivot is
// the point of the rectangle that sits at the anchored position. The result is
// written into the node's local position, so tweens, scaling and world
// conversion use the ordinary node transform.
//
// Layout is eager: every setter recomputes this rectangle and the ones below
// it, so a reader never sees a stale rectangle. Nodes that move between parents
// (pooled rows) call RefreshLayout() after the move. Move UI by its anchored
// position, not its node position: a layout change above re-places children
// from their anchored positions.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <array>
#include <nlohmann/json_fwd.hpp>

namespace Korvath::Engine {

class RectTransform : public Component {
public:
    [[nodiscard]] Vector2 AnchorMin() const { return m_AnchorMin; }
    [[nodiscard]] Vector2 AnchorMax() const { return m_AnchorMax; }
    [[nodiscard]] Vector2 Pivot() const { return m_Pivot; }
    [[nodiscard]] Vector2 AnchoredPosition() const { return m_AnchoredPosition; }
    [[nodiscard]] Vector2 SizeDelta() const { return m_SizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Anchors (0,0)-(1,1), no offsets: fills the parent.
    void Stretch();
    [[nodiscard]] bool StretchesOverParent() const;

    // Lays the rectangle out in the screen's safe area: the parent's rectangle
    // less the safe-area insets (ScreenFit). Meant for the children of a
    // rectangle that spans the screen, such as a form's panels and buttons; a
    // backdrop stays out of it and reaches the real edges.
    [[nodiscard]] bool InSafeArea() const { return m_InSafeArea; }
    void SetInSafeArea(bool inside);
    // Whether the template chose ("safeArea"); a form chooses for the others.
    [[nodiscard]] bool SafeAreaChosen() const { return m_SafeAreaChosen; }

    // The rectangle in this node's local space (the pivot is the origin).
    [[nodiscard]] const Rect& GetRect() const { return m_Rect; }
    [[nodiscard]] Vector2 Size() const { return {m_Rect.width, m_Rect.height}; }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    [[nodiscard]] std::array<Vector2, 4> WorldCorners() const;
    // Recomputes this rectangle from the parent's, then every child rectangle.
    void RefreshLayout();

    // Fields: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta ([x, y] each), safeArea;
    // throws std::invalid_argument naming the field when one is malformed.
    void LoadFromJson(const nlohmann::json& json);

protected:
    void OnAttach() override { RefreshLayout(); }

private:
    [[nodiscard]] bool ParentRect(Rect& out) const;

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition;
    Vector2 m_SizeDelta{100, 100};
    Rect m_Rect{-50, -50, 100, 100};
    bool m_InSafeArea = false;
    bool m_SafeAreaChosen = false;
};

}  // namespace Korvath::Engine
