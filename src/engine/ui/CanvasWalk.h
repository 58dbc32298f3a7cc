// One pass over a root canvas and everything below it, carrying down what each
// graphic inherits: the transform into canvas space, the canvas groups' alpha,
// interactable and blocksRaycasts, the mask clip and the sort key of the nearest
// canvas that sorts. Drawing and raycasting both use it, so a graphic is drawn
// and hit under exactly the same rules, in time linear in the number of nodes.
#pragma once

#include "engine/render/SortingLayers.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <optional>

namespace Korvath::Engine {

struct CanvasWalkState {
    Affine2D toSpace;
    float alpha = 1;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;  // canvas space
    SortKey key;
    bool lit = false;
    int sequence = 0;  // hierarchy order of graphics inside the root canvas
};

namespace CanvasWalkDetail {

inline Rect Bounds(const Affine2D& m, const Rect& r) {
    const Vector2 corners[] = {m.Apply({r.x, r.y}), m.Apply({r.XMax(), r.y}), m.Apply({r.XMax(), r.YMax()}),
                               m.Apply({r.x, r.YMax()})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

inline Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// UI nodes are almost never rotated: skip the trigonometry for them.
inline Affine2D LocalMatrixOf(const Node& node) {
    const Quaternion& q = node.LocalRotation();
    if (q.z != 0 || q.w != 1) return node.LocalMatrix();
    const Vector3& p = node.LocalPosition();
    const Vector3& s = node.LocalScale();
    return {s.x, 0, 0, s.y, p.x, p.y};
}

struct NoOther {
    void operator()(const Component&, const CanvasWalkState&) const {}
};

template <typename F, typename G>
void Walk(const Node& node, CanvasWalkState state, bool isRoot, int& sequence, F& onGraphic, G& onOther) {
    if (!node.ActiveSelf()) return;
    if (!isRoot) state.toSpace = state.toSpace * LocalMatrixOf(node);
    for (const auto& c : node.Components()) {
        if (!c->IsEnabled()) continue;
        if (const auto* group = c->As<CanvasGroup>()) {
            state.alpha = group->IgnoreParentGroups() ? group->Alpha() : state.alpha * group->Alpha();
            state.blocksRaycasts = (group->IgnoreParentGroups() || state.blocksRaycasts) && group->BlocksRaycasts();
        } else if (const auto* canvas = c->As<Canvas>(); canvas != nullptr && !isRoot) {
            if (canvas->OverrideSorting()) {
                state.key.order = canvas->SortingOrder();
                if (state.key.space == 0) state.key.sortingLayer = SortingLayers::IdOf(canvas->SortingLayer());
            }
        } else if (c->As<RectMask>() != nullptr) {
            if (const auto* rt = node.GetComponent<RectTransform>()) {
                const Rect r = Bounds(state.toSpace, rt->GetRect());
                state.clip = state.clip ? Intersect(*state.clip, r) : r;
            }
        }
    }
    for (const auto& c : node.Components()) {
        if (!c->IsEnabled()) continue;
        state.sequence = ++sequence;
        if (const auto* graphic = c->As<Graphic>()) onGraphic(*graphic, state);
        else onOther(*c, state);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Walk(*node.Child(i), state, false, sequence, onGraphic, onOther);
}

}  // namespace CanvasWalkDetail

// Calls onGraphic(graphic, state) for every enabled graphic on an active node
// below the root canvas, parents before children, and onOther(component, state)
// for every other enabled component there, in the same order (a particle burst
// on a form is drawn where it stands in the hierarchy, under what follows it).
template <typename F, typename G = CanvasWalkDetail::NoOther>
void WalkCanvas(const Canvas& root, F&& onGraphic, G&& onOther = {}) {
    CanvasWalkState state;
    state.key = root.MakeSortKey();
    state.lit = !root.IsScreenSpace();
    state.toSpace = Canvas::ToCanvasSpace(root.GetNode());
    int sequence = 0;
    CanvasWalkDetail::Walk(root.GetNode(), state, true, sequence, onGraphic, onOther);
}

}  // namespace Korvath::Engine
