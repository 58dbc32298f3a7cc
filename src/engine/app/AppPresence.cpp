/*
 * Translates one SDL event into a presence change without keeping state, by event type and then,
 * for window events, by subtype.
 */
#include "engine/app/AppPresence.h"

#include <SDL_events.h>

namespace Korvath::Engine {

PresenceChange PresenceChangeOf(const SDL_Event& event) {
    switch (event.type) {
        // SDL sends this before the switch to the background, while the app can still react.
        case SDL_APP_WILLENTERBACKGROUND: return PresenceChange::Left;
        case SDL_APP_DIDENTERFOREGROUND: return PresenceChange::Returned;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED: return PresenceChange::Left;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED: return PresenceChange::Returned;
                // Focus loss and resizes end here.
                default: return PresenceChange::None;
            }
        default: return PresenceChange::None;
    }
}

}  // namespace Korvath::Engine
