// Whether the player can see the game at all. A phone sends the app to the
// background (and stops its thread there); a desktop hides or minimises its
// window. While away the application runs no frame on either, so the time
// spent away is the game's to pay when the player returns, once, the way a
// cold start pays the time since the last run. A window merely losing focus
// (a dialog over it) is not away: it is still seen.
#pragma once

union SDL_Event;

namespace Korvath::Engine {

enum class PresenceChange { None, Left, Returned };

// What an SDL event says about presence; repeats (a phone sends both a window
// and an app event) are for the caller to fold.
[[nodiscard]] PresenceChange PresenceChangeOf(const SDL_Event& event);

}  // namespace Korvath::Engine
