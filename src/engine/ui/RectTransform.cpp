/*
 * Turns anchors, pivot, offset and size delta into a local rectangle and a node position, working
 * from the parent's rectangle down through the children. The setters and the JSON loader store
 * their fields and then run the same layout pass, which first finds the parent rectangle, or the
 * screen for a root overlay canvas. Each pass writes the node's local x and y and then descends,
 * because a child reads the rectangle its parent has just stored.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

#include "engine/ui/UiJson.h"

namespace Korvath::Engine {

void RectTransform::SetAnchorMin(Vector2 v) { m_AnchorMin = v; RefreshLayout(); }
void RectTransform::SetAnchorMax(Vector2 v) { m_AnchorMax = v; RefreshLayout(); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) { m_AnchorMin = min; m_AnchorMax = max; RefreshLayout(); }
void RectTransform::SetPivot(Vector2 v) { m_Pivot = v; RefreshLayout(); }
void RectTransform::SetAnchoredPosition(Vector2 v) { m_AnchoredPosition = v; RefreshLayout(); }
void RectTransform::SetSizeDelta(Vector2 v) { m_SizeDelta = v; RefreshLayout(); }

// Writes the fields directly so the subtree is laid out once, not once per setter. The pivot is
// kept, since it doesn't change the area covered.
void RectTransform::Stretch() {
    m_AnchorMin = {0, 0};
    m_AnchorMax = {1, 1};
    m_AnchoredPosition = {};
    m_SizeDelta = {};
    RefreshLayout();
}

bool RectTransform::StretchesOverParent() const {
    return m_AnchorMin == Vector2{0, 0} && m_AnchorMax == Vector2{1, 1} && m_SizeDelta == Vector2{} &&
           m_AnchoredPosition == Vector2{};
}

// Passing false also counts as a choice, so SafeAreaChosen() is true after any call.
void RectTransform::SetInSafeArea(bool inside) {
    m_InSafeArea = inside;
    m_SafeAreaChosen = true;
    RefreshLayout();
}

// Returns false when neither a parent rectangle nor a screen applies, and out is then untouched. A
// parent with a RectTransform takes precedence over the node's own canvas.
bool RectTransform::ParentRect(Rect& out) const {
    const Node* parent = GetNode().Parent();
    if (parent != nullptr) {
        if (const auto* rt = parent->GetComponent<RectTransform>()) {
            out = rt->GetRect();
            if (m_InSafeArea) {
                // The insets are taken off in the parent's own units, without conversion. With
                // left 40 and right 40, a parent from x 0 to 1000 becomes 40 to 960.
                const Insets& safe = Screen::Current().safe;
                out = {out.x + safe.left, out.y + safe.bottom, out.width - safe.left - safe.right,
                       out.height - safe.bottom - safe.top};
            }
            return true;
        }
    }
    // A root overlay canvas spans the screen: its space is design pixels with the
    // origin at the bottom-left, whatever its own fields say.
    if (const auto* canvas = GetNode().GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootOverlay()) {
        const Vector2 screen = Canvas::ScreenSize();
        out = {0, 0, screen.x, screen.y};
        return true;
    }
    return false;
}

void RectTransform::RefreshLayout() {
    Node& node = GetNode();
    Rect parent;
    if (ParentRect(parent)) {
        const auto* canvas = node.GetComponent<Canvas>();
        const bool rootOverlay = canvas != nullptr && canvas->IsRootOverlay();
        // A root overlay ignores its stored fields without overwriting them. Its pivot of (0,0)
        // puts the local origin in the bottom-left corner of the screen.
        const Vector2 amin = rootOverlay ? Vector2{0, 0} : m_AnchorMin;
        const Vector2 amax = rootOverlay ? Vector2{1, 1} : m_AnchorMax;
        const Vector2 delta = rootOverlay ? Vector2{} : m_SizeDelta;
        const Vector2 offset = rootOverlay ? Vector2{} : m_AnchoredPosition;
        const Vector2 pivot = rootOverlay ? Vector2{0, 0} : m_Pivot;
        const Vector2 boxMin{parent.x + parent.width * amin.x, parent.y + parent.height * amin.y};
        const Vector2 boxMax{parent.x + parent.width * amax.x, parent.y + parent.height * amax.y};
        // The delta is added to the anchor box, so it is the full size only where the anchors
        // coincide. In a parent 400 wide, anchors 0 to 1 with a delta of -20 give 380, and anchors
        // 0.5 to 0.5 with a delta of 100 give 100.
        const Vector2 size = boxMax - boxMin + delta;
        // The pivot sits at the same fraction of the anchor box as of the rectangle.
        const Vector2 anchorRef{Mathf::LerpUnclamped(boxMin.x, boxMax.x, pivot.x),
                                Mathf::LerpUnclamped(boxMin.y, boxMax.y, pivot.y)};
        const Vector2 position = anchorRef + offset;
        m_Rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        // Only x and y belong to the layout; z is carried over.
        const Vector3 local = node.LocalPosition();
        node.SetLocalPosition({position.x, position.y, local.z});
    } else {
        // With nothing to anchor to, the size delta is the whole size and the node's position is
        // left alone.
        m_Rect = {-m_Pivot.x * m_SizeDelta.x, -m_Pivot.y * m_SizeDelta.y, m_SizeDelta.x, m_SizeDelta.y};
    }
    // Must come after m_Rect is set, as the children read it through ParentRect().
    for (const auto& child : node.Children())
        if (auto* rt = child->GetComponent<RectTransform>()) rt->RefreshLayout();
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    const Affine2D m = GetNode().WorldMatrix();
    const Rect& r = m_Rect;
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.YMax()}), m.Apply({r.XMax(), r.YMax()}), m.Apply({r.XMax(), r.y})};
}

void RectTransform::LoadFromJson(const nlohmann::json& json) {
    // All fields or none: a throw leaves the rectangle as it was.
    Vector2 anchorMin = m_AnchorMin, anchorMax = m_AnchorMax, pivot = m_Pivot, position = m_AnchoredPosition,
            size = m_SizeDelta;
    bool inSafeArea = m_InSafeArea;
    const bool chosen = json.contains("safeArea");
    UiJson::Read(json, "RectTransform", "safeArea", inSafeArea);
    UiJson::ReadVector(json, "RectTransform", "anchorMin", anchorMin);
    UiJson::ReadVector(json, "RectTransform", "anchorMax", anchorMax);
    UiJson::ReadVector(json, "RectTransform", "pivot", pivot);
    UiJson::ReadVector(json, "RectTransform", "anchoredPosition", position);
    UiJson::ReadVector(json, "RectTransform", "sizeDelta", size);
    m_AnchorMin = anchorMin;
    m_AnchorMax = anchorMax;
    m_Pivot = pivot;
    m_AnchoredPosition = position;
    m_SizeDelta = size;
    m_InSafeArea = inSafeArea;
    // Once made, the choice sticks: loading JSON without the key doesn't clear it.
    m_SafeAreaChosen = m_SafeAreaChosen || chosen;
    RefreshLayout();
}

}  // namespace Korvath::Engine
