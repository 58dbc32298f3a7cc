// A phone may end an app at any time once it is in the background, and the app is
// told only as it goes there (SDL_APP_WILLENTERBACKGROUND) or as it is being ended
// (SDL_APP_TERMINATING). At both the preference store is flushed, so the saved
// progress is all on disk before the system may kill the process. The events
// arrive in the game thread's event queue, never while a write is under way.
#pragma once

#include "engine/prefs/PreferenceStore.h"

union SDL_Event;

namespace Korvath::Engine {

class BackgroundFlush {
public:
    explicit BackgroundFlush(PreferenceStore& store) : m_Store(store) {}
    void HandleEvent(const SDL_Event& event);

private:
    PreferenceStore& m_Store;
};

}  // namespace Korvath::Engine
