// Builds the game inside a started application: the framework over the engine
// (assets, audio), the settings helper over the saved preferences, the language,
// the drawn roots of entities, forms and scenes, and the access point. It lives
// as long as the game runs; destroying it shuts the framework down first.
#pragma once

#include "engine/app/Application.h"
#include "framework/FrameworkHost.h"
#include "framework/engine/EngineAssetLoader.h"
#include "framework/engine/EngineAudioPlayer.h"
#include "game/save/SettingHelper.h"

#include <memory>

namespace Korvath {

class GameBootstrap {
public:
    explicit GameBootstrap(Engine::Application& app);
    ~GameBootstrap();
    GameBootstrap(const GameBootstrap&) = delete;
    GameBootstrap& operator=(const GameBootstrap&) = delete;

    [[nodiscard]] Framework::FrameworkHost& Host() { return *m_Host; }

private:
    Engine::Application& m_App;
    Framework::EngineAssetLoader m_Assets;
    Framework::EngineAudioPlayer m_Audio;
    SettingHelper m_Settings;
    std::unique_ptr<Framework::FrameworkHost> m_Host;
};

}  // namespace Korvath
