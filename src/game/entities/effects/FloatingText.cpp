/*
 * Builds the signed amount text and handles the tweens that the floating-number effects share.
 */
#include "game/entities/effects/FloatingText.h"

#include "game/entry/GameEntry.h"
#include "game/util/LocalizationExtensions.h"
#include "game/util/Utilities.h"

#include <cmath>

namespace Korvath::FloatingText {

std::string FormatAmount(double amount) {
    // The sign is written separately, so the number is formatted from its absolute value;
    // otherwise a negative amount could show two minus signs.
    return Utilities::Text::Format("{0}{1}", amount >= 0 ? "+" : "-", LocalizationExtensions::FormatFloatValue(std::abs(amount)));
}

Engine::TweenAnimation* FindOwnTween(const Engine::Node& node, std::string_view id) {
    for (Engine::TweenAnimation* tween : Engine::TweenAnimation::FindAll(node, id))
        if (&tween->GetNode() == &node) return tween;
    return nullptr;
}

Engine::TweenHandle Rise(Engine::Node& node) {
    return GameEntry::Engine().Tweens().DOLocalMoveY(node, node.Position().y + RiseHeight, RiseSeconds);
}

void RewindAll(const Engine::Node& node) {
    for (Engine::TweenAnimation* tween : Engine::TweenAnimation::AllOn(node)) tween->Rewind();
}

}  // namespace Korvath::FloatingText
