/*
 * Keeps plain pointers to objects that live elsewhere and hands them out to the whole game;
 * nothing is owned or deleted here. Initialize and SetCustomComponents fill the pointers at
 * start-up, FindSceneObjects adds the light and chooses the camera once scenes are loaded, and
 * Clear drops them. The camera has no pointer of its own: MoveCamera asks the renderer for it each
 * time. The session pair follows its own course through RegisterSession.
 */
#include "game/entry/GameEntry.h"

#include "game/entry/Constant.h"

#include "game/camera/BICamera.h"

#include "engine/render/ScreenFit.h"
#include "engine/ui/EventSystem.h"

#include <cassert>

namespace Korvath {

Engine::Application* GameEntry::s_App = nullptr;
Framework::FrameworkHost* GameEntry::s_Host = nullptr;
BuildDataComponent* GameEntry::s_BuildData = nullptr;
MobileSDKComponent* GameEntry::s_MobileSDK = nullptr;
ResourceCacheComponent* GameEntry::s_ResourceCache = nullptr;
Engine::GlobalLight* GameEntry::s_GlobalLight = nullptr;
IGameController* GameEntry::s_Controller = nullptr;
GameController* GameEntry::s_Session = nullptr;

void GameEntry::Initialize(Engine::Application& app, Framework::FrameworkHost& host) {
    s_App = &app;
    s_Host = &host;
}

void GameEntry::SetCustomComponents(BuildDataComponent& buildData, MobileSDKComponent& mobileSDK,
                                    ResourceCacheComponent& resourceCache) {
    s_BuildData = &buildData;
    s_MobileSDK = &mobileSDK;
    s_ResourceCache = &resourceCache;
}

// Leaves the session pair alone, since its owner withdraws it through RegisterSession. Once s_Host
// is null, IsInitialized answers false again.
void GameEntry::Clear() {
    s_App = nullptr;
    s_Host = nullptr;
    s_BuildData = nullptr;
    s_MobileSDK = nullptr;
    s_ResourceCache = nullptr;
    s_GlobalLight = nullptr;
}

BuildDataComponent& GameEntry::BuildData() {
    assert(s_BuildData && "GameEntry is used before the start-up set it");
    return *s_BuildData;
}

MobileSDKComponent& GameEntry::MobileSDK() {
    assert(s_MobileSDK && "GameEntry is used before the start-up set it");
    return *s_MobileSDK;
}

ResourceCacheComponent& GameEntry::ResourceCache() {
    assert(s_ResourceCache && "GameEntry is used before the start-up set it");
    return *s_ResourceCache;
}

void GameEntry::FindSceneObjects() {
    Engine::Node& root = Scene().Root();
    if (auto* camera = root.GetComponentInChildren<BICamera>()) {
        const Engine::Vector2 screen = Engine::Screen::Size();
        // A later call that finds the camera already in use does not start it a second time. The
        // comparison has to come before SetCamera below, after which the two would match.
        if (camera != MoveCamera()) camera->Start(screen.x, screen.y);
        camera->SetUIProbe([](Engine::Vector2 screen) { return Engine::EventSystem::IsPointerOverUI(screen); });
        // The setting is read at each question, so a change by the player counts without another
        // call here. An unsaved setting reads as false, which allows the shake.
        camera->SetShakeAllowed([] { return !Setting().GetBool(Constant::Setting::ReducedMotion, false); });
        App().Renderer().SetCamera(&camera->GetNode());
    }
    if (auto* light = root.GetComponentInChildren<Engine::GlobalLight>()) s_GlobalLight = light;
}

BICamera* GameEntry::MoveCamera() {
    // Tests the pointer itself instead of calling App, so asking outside the start-up window gives
    // null and no assertion.
    if (s_App == nullptr) return nullptr;
    Engine::Node* node = s_App->Renderer().CameraNode();
    return node != nullptr ? node->GetComponent<BICamera>() : nullptr;
}

void GameEntry::RegisterSession(IGameController* controller, GameController* game) {
    // Exactly one of the new and the stored controller must be null. Registering needs an empty
    // place and withdrawing, with two nulls, needs a filled one, so replacing a live session
    // directly or withdrawing twice stops here.
    assert((controller == nullptr) != (s_Controller == nullptr) && "one game session at a time");
    assert((game == nullptr || controller != nullptr) && "a game session is also the screens' controller");
    s_Controller = controller;
    s_Session = game;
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
