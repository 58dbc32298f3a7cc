/*
 * Registers two tween kinds that read and write a text's colour or its alpha. Both go through one
 * template, which turns a getter and a setter on the text into a binding for the tween engine.
 */
#include "game/entities/effects/TextTweenKinds.h"

#include "engine/scene/Node.h"
#include "engine/text/TextMesh.h"

namespace Korvath {
namespace {

template <typename T, typename Get, typename Set>
std::optional<Engine::TweenBinding> TextBinding(Engine::Node& node, Get get, Set set) {
    // A node without a text gets no binding at all.
    if (node.GetComponent<Engine::TextMesh>() == nullptr) return std::nullopt;
    // The closures keep a handle and not the node, since a tween may outlast it.
    const Engine::NodeHandle handle = node.Handle();
    auto text = [handle]() -> Engine::TextMesh* {
        Engine::Node* n = handle.Get();
        return n ? n->GetComponent<Engine::TextMesh>() : nullptr;
    };
    return Engine::TweenBinding{
        .get = [text, get]() -> Engine::TweenValue {
            const Engine::TextMesh* t = text();
            // With the text gone, reads give a default value and writes do nothing.
            return t ? get(*t) : T{};
        },
        .set = [text, set](const Engine::TweenValue& v) {
            if (Engine::TextMesh* t = text()) set(*t, std::get<T>(v));
        },
        .target = handle,
    };
}

}  // namespace

void RegisterTextTweenKinds(Engine::TweenTargetRegistry& targets) {
    targets.Register("TextColor", [](Engine::Node& n) {
        return TextBinding<Engine::Color>(n, [](const Engine::TextMesh& t) { return t.Style().color; },
                                          [](Engine::TextMesh& t, const Engine::Color& c) { t.SetColor(c); });
    });
    targets.Register("TextAlpha", [](Engine::Node& n) {
        return TextBinding<float>(n, [](const Engine::TextMesh& t) { return t.Style().color.a; },
                                  [](Engine::TextMesh& t, float a) {
                                      // The current colour is read on each write, so only alpha
                                      // changes: (1, 0.5, 0, 1) with 0.25 becomes (1, 0.5, 0,
                                      // 0.25).
                                      Engine::Color c = t.Style().color;
                                      c.a = a;
                                      t.SetColor(c);
                                  });
    });
}

}  // namespace Korvath
