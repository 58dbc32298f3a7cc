// What a tap on an offer the school cannot pay says, so that nothing is silent:
// the button shakes for a moment, a low double knock sounds, and a note above the
// button reads "Not enough coins" with how long the school needs at its current
// income ("affordable in 1 min 20 s"); a school that earns nothing yet says only
// the first part. The note fades after a moment; a held button refreshes it
// instead of stacking shakes. With reduced motion the button stays still.
#pragma once

#include <optional>
#include <string>

namespace Korvath::Engine { class Node; }

namespace Korvath {

namespace RefusalFeedback {

// How long, in whole seconds rounded up, until `coins` earning `perSecond` reach
// `price`; nothing when the school earns nothing, 0 when the price is covered.
[[nodiscard]] std::optional<long long> SecondsUntilAffordable(double price, double coins, double perSecond);
// "45 s", "3 min 20 s", "2 h 5 min" in the current language.
[[nodiscard]] std::string WaitText(long long seconds);
// The whole note for a price the saved coins do not cover, at the school's income.
[[nodiscard]] std::string NotEnoughCoinsText(double price);

// Shakes `button`, plays the refusal sound and shows the note above it on the
// screen it belongs to.
void NotEnoughCoins(Engine::Node& button, double price);

// The node of the note on the screen of `button`, if one is showing (for tests).
[[nodiscard]] const Engine::Node* Note(const Engine::Node& button);

}  // namespace RefusalFeedback

}  // namespace Korvath
