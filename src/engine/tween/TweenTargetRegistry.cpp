/*
 * Keeps a map from kind names to factories, each of which turns a node into a pair of get and set
 * closures for one animated value. The constructor fills the map with the transform and sprite
 * kinds, and Bind looks a name up and runs its factory on the given node. Two templates build the
 * closures: the plain one reaches the node through its handle, and the sprite one wraps it with a
 * fresh renderer lookup on each call.
 */
#include "engine/tween/TweenTargetRegistry.h"

#include "engine/render/SpriteRenderer.h"

namespace Korvath::Engine {

namespace {

// Binds a node property through member-function-like lambdas; the handle keeps
// the tween from writing to a destroyed node.
template <typename T, typename Get, typename Set>
TweenBinding NodeBinding(Node& node, Get get, Set set) {
    NodeHandle handle = node.Handle();
    // Both closures dereference the handle unchecked, so the code running the tween must test
    // target before it calls them. The setter unpacks with std::get<T>, which throws
    // std::bad_variant_access on another alternative, so an authored value has to be coerced
    // first.
    return TweenBinding{
        .get = [handle, get]() -> TweenValue { return get(*handle.Get()); },
        .set = [handle, set](const TweenValue& v) { set(*handle.Get(), std::get<T>(v)); },
        .target = handle,
    };
}

// The renderer is found again on every access: components can be removed
// from a node that lives on.
template <typename T, typename Get, typename Set>
std::optional<TweenBinding> SpriteBinding(Node& node, Get get, Set set) {
    // This refuses the binding up front. If the renderer disappears later, the getter answers a
    // value-initialised T (0 for alpha) and the setter does nothing.
    if (node.GetComponent<SpriteRenderer>() == nullptr) return std::nullopt;
    return NodeBinding<T>(
        node,
        [get](Node& n) -> T {
            const auto* r = n.GetComponent<SpriteRenderer>();
            return r ? get(*r) : T{};
        },
        [set](Node& n, const T& v) {
            if (auto* r = n.GetComponent<SpriteRenderer>()) set(*r, v);
        });
}

}  // namespace

TweenTargetRegistry::TweenTargetRegistry() {
    Register("Move", [](Node& n) -> std::optional<TweenBinding> {
        return NodeBinding<Vector3>(n, [](Node& x) { return x.Position(); },
                                    [](Node& x, const Vector3& v) { x.SetPosition(v); });
    });
    Register("LocalMove", [](Node& n) -> std::optional<TweenBinding> {
        return NodeBinding<Vector3>(n, [](Node& x) { return x.LocalPosition(); },
                                    [](Node& x, const Vector3& v) { x.SetLocalPosition(v); });
    });
    Register("Scale", [](Node& n) -> std::optional<TweenBinding> {
        return NodeBinding<Vector3>(n, [](Node& x) { return x.LocalScale(); },
                                    [](Node& x, const Vector3& v) { x.SetLocalScale(v); });
    });
    // The angle is a plain float, so interpolating from 350 to 10 runs down through 180 rather
    // than the short way across 360.
    Register("Rotate", [](Node& n) -> std::optional<TweenBinding> {
        return NodeBinding<float>(n, [](Node& x) { return x.EulerZ(); },
                                  [](Node& x, float v) { x.SetEulerZ(v); });
    });
    Register("LocalRotate", [](Node& n) -> std::optional<TweenBinding> {
        return NodeBinding<float>(n, [](Node& x) { return x.LocalEulerZ(); },
                                  [](Node& x, float v) { x.SetLocalEulerZ(v); });
    });
    Register("SpriteColor", [](Node& n) {
        return SpriteBinding<Color>(n, [](const SpriteRenderer& r) { return r.GetColor(); },
                                    [](SpriteRenderer& r, const Color& c) { r.SetColor(c); });
    });
    Register("SpriteAlpha", [](Node& n) {
        return SpriteBinding<float>(n, [](const SpriteRenderer& r) { return r.GetColor().a; },
                                    [](SpriteRenderer& r, float a) {
                                        // Alpha is written by reading the whole colour back first,
                                        // which keeps red, green and blue as they are at that
                                        // moment.
                                        Color c = r.GetColor();
                                        c.a = a;
                                        r.SetColor(c);
                                    });
    });
}

void TweenTargetRegistry::Register(std::string kind, Factory factory) { m_Factories[std::move(kind)] = std::move(factory); }

// The map's std::less<> comparator lets find take the string_view directly, without building a
// std::string.
bool TweenTargetRegistry::Has(std::string_view kind) const { return m_Factories.find(kind) != m_Factories.end(); }

// An empty result has two causes, an unknown kind or a factory that declined the node; Has tells
// them apart.
std::optional<TweenBinding> TweenTargetRegistry::Bind(std::string_view kind, Node& target) const {
    const auto it = m_Factories.find(kind);
    if (it == m_Factories.end()) return std::nullopt;
    return it->second(target);
}

}  // namespace Korvath::Engine
