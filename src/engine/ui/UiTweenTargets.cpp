/*
 * Connects named tween kinds to properties of UI components. Each registered function takes a node
 * and asks Bind for a getter and setter pair, or for nothing when the node lacks the component.
 * The pair holds a node handle instead of a pointer, and every call goes from handle to node to
 * component again. Each kind settles on one value type, and its setter accepts only that type.
 */
#include "engine/ui/UiTweenTargets.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Korvath::Engine {

namespace {

// The component is looked up on every access: it may be removed while the node
// lives on, and the tween then does nothing rather than write to freed memory.
template <typename C, typename T, typename Get, typename Set>
std::optional<TweenBinding> Bind(Node& node, Get get, Set set) {
    // A component missing at binding time is reported to the caller as no binding; one that goes
    // missing later is handled silently inside the two functions.
    if (node.GetComponent<C>() == nullptr) return std::nullopt;
    // The lambdas outlive this call, so they copy the handle and must not capture the node
    // reference.
    const NodeHandle handle = node.Handle();
    return TweenBinding{
        .get = [handle, get]() -> TweenValue {
            const Node* n = handle.Get();
            const C* c = n != nullptr ? n->GetComponent<C>() : nullptr;
            // A getter has to return something even when the component is gone. T{} keeps the
            // value in the alternative this target uses.
            return c != nullptr ? TweenValue{get(*c)} : TweenValue{T{}};
        },
        .set = [handle, set](const TweenValue& v) {
            Node* n = handle.Get();
            // A value of another type is ignored too, such as a colour sent to an alpha target;
            // without the check std::get would throw.
            if (C* c = n != nullptr ? n->GetComponent<C>() : nullptr; c != nullptr && std::holds_alternative<T>(v))
                set(*c, std::get<T>(v));
        },
        .target = handle,
    };
}

}  // namespace

void RegisterUiTweenTargets(TweenTargetRegistry& registry) {
    registry.Register("CanvasGroupAlpha", [](Node& n) {
        return Bind<CanvasGroup, float>(n, [](const CanvasGroup& g) { return g.Alpha(); },
                                        [](CanvasGroup& g, float a) { g.SetAlpha(a); });
    });
    registry.Register("ImageFill", [](Node& n) {
        return Bind<Image, float>(n, [](const Image& i) { return i.FillAmount(); },
                                  [](Image& i, float f) { i.SetFillAmount(f); });
    });
    // Colour and alpha of the node's graphic, image or text alike.
    registry.Register("GraphicColor", [](Node& n) {
        return Bind<Graphic, Color>(n, [](const Graphic& g) { return g.GetColor(); },
                                    [](Graphic& g, const Color& c) { g.SetColor(c); });
    });
    registry.Register("GraphicAlpha", [](Node& n) {
        return Bind<Graphic, float>(n, [](const Graphic& g) { return g.Alpha(); },
                                    [](Graphic& g, float a) { g.SetAlpha(a); });
    });
    registry.Register("AnchorPos", [](Node& n) {
        // Two-dimensional properties travel as Vector3, so a tween has to supply that type here.
        // Setting (3, 4, 9) moves the anchored position to (3, 4).
        return Bind<RectTransform, Vector3>(
            n, [](const RectTransform& r) { return Vector3(r.AnchoredPosition()); },
            [](RectTransform& r, const Vector3& v) { r.SetAnchoredPosition(v.XY()); });
    });
    registry.Register("SizeDelta", [](Node& n) {
        return Bind<RectTransform, Vector3>(n, [](const RectTransform& r) { return Vector3(r.SizeDelta()); },
                                            [](RectTransform& r, const Vector3& v) { r.SetSizeDelta(v.XY()); });
    });
}

}  // namespace Korvath::Engine
