// What the two floating-number effects (coins earned, damage dealt) share: the
// signed amount text, the rise, and their authored tweens. Both template roots
// carry the outer text and its tweens; the child "Text_CoinInner" carries the
// inner text and its own.
#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/TweenAnimation.h"

#include <string>
#include <string_view>

namespace Korvath::FloatingText {

inline constexpr std::string_view InnerTextNode = "Text_CoinInner";
inline constexpr float RiseHeight = 0.6f;
inline constexpr float RiseSeconds = 0.4f;

// "+" for zero and above, "-" below, then the absolute amount in the game's
// amount format: 0 reads "+0", −35 reads "-35".
[[nodiscard]] std::string FormatAmount(double amount);
// The tween with this id on the node itself (not on its children), or null.
[[nodiscard]] Engine::TweenAnimation* FindOwnTween(const Engine::Node& node, std::string_view id);
// Tweens the node's local y to its world y + RiseHeight.
[[nodiscard]] Engine::TweenHandle Rise(Engine::Node& node);
// Puts every authored tween of the effect back to its start.
void RewindAll(const Engine::Node& node);

}  // namespace Korvath::FloatingText
