// Compiled (never linked) by the build's tests: with DROP set, one listener
// scheme's handle is dropped, which must not build; without it, all are kept
// and it must.
#include "engine/app/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/ui/Listeners.h"
#include "framework/event/EventManager.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"

using namespace Korvath;

void Probe(Engine::FrameLoop& loop, Engine::Application& app, Engine::Listeners<>& clicks, Framework::EventManager& bus) {
#if DROP == 1
    loop.Add(Engine::FramePhase::Input, [](float, float) {});
#elif DROP == 2
    app.AddEventListener([](const SDL_Event&) {});
#elif DROP == 3
    clicks.Add([] {});
#elif DROP == 4
    bus.Subscribe<Framework::OpenUIFormSuccessEventArgs>([] {});
#else
    const Engine::Subscription update = loop.Add(Engine::FramePhase::Input, [](float, float) {});
    const Engine::Subscription events = app.AddEventListener([](const SDL_Event&) {});
    const Engine::Subscription click = clicks.Add([] {});
    const Framework::EventSubscription opened = bus.Subscribe<Framework::OpenUIFormSuccessEventArgs>([] {});
#endif
}
