// Builds the game inside a started application: the framework over the engine
// (assets, audio), the settings helper over the saved preferences, the language,
// the drawn roots of entities, forms and scenes, the game's own components, the
// table row types and template component types, and the access point. It lives
// as long as the game runs; destroying it closes the session and then shuts the
// framework down. StartGame enters the start-up chain.
//
// It owns the session: the game controller and the school it holds, opened once
// the tables are loaded (by the main procedure, or by a test) and closed before
// the framework goes. While it is open the controller is the one registered
// IGameController; several sessions may follow one another.
#pragma once

#include "engine/anim/AnimationLibrary.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/app/Application.h"
#include "framework/FrameworkHost.h"
#include "framework/engine/EngineAssetLoader.h"
#include "framework/engine/EngineAudioPlayer.h"
#include "game/entry/BuildDataComponent.h"
#include "game/flow/GameController.h"
#include "game/flow/StartupCover.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/platform/MobileSDKComponent.h"
#include "game/save/SettingHelper.h"
#include "game/util/ResourceCacheComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvath {

class GameBootstrap {
public:
    explicit GameBootstrap(Engine::Application& app);
    ~GameBootstrap();
    GameBootstrap(const GameBootstrap&) = delete;
    GameBootstrap& operator=(const GameBootstrap&) = delete;

    [[nodiscard]] Framework::FrameworkHost& Host() { return *m_Host; }
    // The pictures the start-up asks for at once (the preload's atlases), for
    // the application to decode while its window opens (Application::DecodeAhead).
    [[nodiscard]] static std::vector<std::string> StartupPictures();
    // Enters ProcedureLaunch; the frame loop runs the rest. The main procedure
    // opens the session when it enters, runs it and closes it when it leaves.
    void StartGame();
    // The same chain handing control to other hooks instead (no session).
    void StartGame(ProcedureMain::ControllerHooks controller);

    // Runs the start of a game (a first start or a load) and registers the
    // controller; a session must not be open already.
    GameController& OpenSession();
    // Leaves the current mode and destroys the controller and its school.
    void CloseSession(bool isShutdown = true);
    // The open session's controller, or null.
    [[nodiscard]] GameController* Session() const { return m_Session.get(); }

private:
    Engine::Application& m_App;
    Framework::EngineAssetLoader m_Assets;
    Framework::EngineAudioPlayer m_Audio;
    SettingHelper m_Settings;
    std::unique_ptr<Framework::FrameworkHost> m_Host;
    Engine::AnimationLibrary m_Animations;
    BuildDataComponent m_BuildData;
    MobileSDKComponent m_MobileSDK;
    std::unique_ptr<ResourceCacheComponent> m_ResourceCache;
    std::unique_ptr<GameController> m_Session;
    Engine::Subscription m_BridgeUpdate;
    Engine::SafeAreaInsets m_SafeArea;  // as last handed to the application
    Engine::Subscription m_CameraUpdate;
    Engine::Subscription m_CameraLateUpdate;
    StartupCover m_Cover;
    Engine::Subscription m_CoverUpdate;
    Engine::Subscription m_Presence;
};

}  // namespace Korvath
