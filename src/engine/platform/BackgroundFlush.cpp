#include "engine/platform/BackgroundFlush.h"

#include "engine/core/Log.h"

#include <SDL_events.h>

namespace Korvath::Engine {

void BackgroundFlush::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_APP_WILLENTERBACKGROUND && event.type != SDL_APP_TERMINATING) return;
    try {
        m_Store.Save();
        Log::Debug("The saved progress was flushed before the app left the foreground.");
    } catch (const std::exception& e) {
        // Every write was committed when it returned; a failed checkpoint loses none.
        Log::Warning("The saved progress could not be flushed: {0}", e.what());
    }
}

}  // namespace Korvath::Engine
