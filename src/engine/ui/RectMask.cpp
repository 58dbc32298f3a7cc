/*
 * Works out which part of the canvas a node may show, as the overlap of the enabled masks on it
 * and its ancestors. Nothing is cached, so each call sees the current hierarchy and layout.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Korvath::Engine {

namespace {
// Takes all four corners through the matrix because a rotated or mirrored node can put the
// smallest x or y at a different corner.
Rect BoundsInCanvas(const Node& node, const RectTransform& rt) {
    const Affine2D m = Canvas::ToCanvasSpace(node);
    const Rect& r = rt.GetRect();
    const Vector2 corners[] = {m.Apply({r.x, r.y}), m.Apply({r.XMax(), r.y}), m.Apply({r.XMax(), r.YMax()}),
                               m.Apply({r.x, r.YMax()})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

// An empty optional means that no mask applies, while a rectangle of zero size means that
// everything is clipped away.
std::optional<Rect> RectMask::ClipOf(const Node& node) {
    std::optional<Rect> clip;
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        const auto* mask = n->GetComponent<RectMask>();
        const auto* rt = n->GetComponent<RectTransform>();
        if (mask == nullptr || !mask->IsEnabled() || rt == nullptr) continue;
        const Rect r = BoundsInCanvas(*n, *rt);
        if (!clip) {
            clip = r;
            continue;
        }
        const float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
        const float x1 = std::min(clip->XMax(), r.XMax()), y1 = std::min(clip->YMax(), r.YMax());
        // Masks that don't overlap give a zero size, not a negative one: spans 0 to 80 and 100 to
        // 200 give x0 = 100, x1 = 80 and a width of 0.
        clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return clip;
}

}  // namespace Korvath::Engine

