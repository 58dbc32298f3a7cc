// Target kinds by name: an authored tween says "Scale" or "ImageFill" and the
// registry turns the named node into a binding. The engine registers the node
// transform and SpriteRenderer kinds; other modules register their own (the UI
// toolkit adds "CanvasGroupAlpha", "ImageFill", "TextColor", …) without this
// module knowing their classes.
//
// Built-in kinds: "Move" (world position), "LocalMove" (local position),
// "Scale" (local scale), "Rotate" / "LocalRotate" (degrees about z),
// "SpriteColor" and "SpriteAlpha" (the node's SpriteRenderer).
#pragma once

#include "engine/tween/TweenValue.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Korvath::Engine {

class TweenTargetRegistry {
public:
    // Answers no binding when the node lacks what the kind animates.
    using Factory = std::function<std::optional<TweenBinding>(Node& target)>;

    TweenTargetRegistry();

    // Replaces an earlier factory of the same kind.
    void Register(std::string kind, Factory factory);
    [[nodiscard]] bool Has(std::string_view kind) const;
    [[nodiscard]] std::optional<TweenBinding> Bind(std::string_view kind, Node& target) const;

private:
    std::map<std::string, Factory, std::less<>> m_Factories;
};

}  // namespace Korvath::Engine
