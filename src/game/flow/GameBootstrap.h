// Builds the game inside a started application: the framework over the engine
// (assets, audio), the settings helper over the saved preferences, the language,
// the drawn roots of entities, forms and scenes, the game's own components, the
// table row types and template component types, and the access point. It lives
// as long as the game runs; destroying it shuts the framework down first.
// StartGame enters the start-up chain.
#pragma once

#include "engine/anim/AnimationLibrary.h"
#include "engine/app/Application.h"
#include "framework/FrameworkHost.h"
#include "framework/engine/EngineAssetLoader.h"
#include "framework/engine/EngineAudioPlayer.h"
#include "game/flow/BuildDataComponent.h"
#include "game/flow/StartupCover.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/platform/MobileSDKComponent.h"
#include "game/save/SettingHelper.h"
#include "game/util/ResourceCacheComponent.h"

#include <memory>

namespace Korvath {

class GameBootstrap {
public:
    explicit GameBootstrap(Engine::Application& app);
    ~GameBootstrap();
    GameBootstrap(const GameBootstrap&) = delete;
    GameBootstrap& operator=(const GameBootstrap&) = delete;

    [[nodiscard]] Framework::FrameworkHost& Host() { return *m_Host; }
    // Enters ProcedureLaunch; the frame loop runs the rest. The controller hooks
    // are what ProcedureMain hands control to.
    void StartGame(ProcedureMain::ControllerHooks controller = {});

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
    int m_BridgeUpdate = 0;
    int m_CameraUpdate = 0;
    int m_CameraLateUpdate = 0;
    StartupCover m_Cover;
    int m_CoverUpdate = 0;
};

}  // namespace Korvath
