/*
 * Checks which SDL events count as the player leaving or returning, by handing PresenceChangeOf
 * bare events with just their type fields filled in.
 */
#include "engine/app/AppPresence.h"

#include <SDL_events.h>
#include <gtest/gtest.h>

using namespace Korvath::Engine;

namespace {

// Window events share one type and are told apart by a second field, so both must be set.
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event App(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

}  // namespace

// Of the two events for entering the background, and of the two for coming back, one counts, so a
// round trip gives one Left and one Returned.
TEST(AppPresence, TheBackgroundAndAHiddenWindowAreAwayAFocusLostIsNot) {
    const struct {
        SDL_Event event;
        PresenceChange change;
    } cases[] = {
        {App(SDL_APP_WILLENTERBACKGROUND), PresenceChange::Left},
        {App(SDL_APP_DIDENTERBACKGROUND), PresenceChange::None},
        {App(SDL_APP_WILLENTERFOREGROUND), PresenceChange::None},
        {App(SDL_APP_DIDENTERFOREGROUND), PresenceChange::Returned},
        {Window(SDL_WINDOWEVENT_HIDDEN), PresenceChange::Left},
        {Window(SDL_WINDOWEVENT_MINIMIZED), PresenceChange::Left},
        {Window(SDL_WINDOWEVENT_SHOWN), PresenceChange::Returned},
        {Window(SDL_WINDOWEVENT_RESTORED), PresenceChange::Returned},
        {Window(SDL_WINDOWEVENT_FOCUS_LOST), PresenceChange::None},
        {Window(SDL_WINDOWEVENT_SIZE_CHANGED), PresenceChange::None},
        {App(SDL_KEYDOWN), PresenceChange::None},
    };
    for (const auto& c : cases) EXPECT_EQ(PresenceChangeOf(c.event), c.change) << "event " << c.event.type << "/" << int(c.event.window.event);
}
