/*
 * Keeps borrowed pointers to the application and the framework host for the rest of the game.
 * Initialize must run before App or Host, and both objects must outlive their use, until Clear
 * drops them.
 */
#include "game/flow/GameEntry.h"

#include <cassert>

namespace Korvath {

Engine::Application* GameEntry::s_App = nullptr;
Framework::FrameworkHost* GameEntry::s_Host = nullptr;

void GameEntry::Initialize(Engine::Application& app, Framework::FrameworkHost& host) {
    s_App = &app;
    s_Host = &host;
}

void GameEntry::Clear() {
    s_App = nullptr;
    s_Host = nullptr;
}

Engine::Application& GameEntry::App() {
    assert(s_App && "GameEntry is used before the start-up set it");
    return *s_App;
}

Framework::FrameworkHost& GameEntry::Host() {
    assert(s_Host && "GameEntry is used before the start-up set it");
    return *s_Host;
}

}  // namespace Korvath
