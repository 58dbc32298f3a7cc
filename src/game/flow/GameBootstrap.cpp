#include "game/flow/GameBootstrap.h"

#include "engine/app/EngineServices.h"
#include "engine/render/ScreenFit.h"
#include "framework/localization/Language.h"
#include "game/agents/AgentLogic.h"
#include "game/camera/BICamera.h"
#include "game/data/DataRowTypes.h"
#include "game/entities/effects/EffectComponentTypes.h"
#include "game/flow/ComponentTypes.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/flow/procedures/GameProcedures.h"
#include "game/flow/procedures/ProcedurePreload.h"
#include "game/modes/ResultForm.h"
#include "game/modes/battle/BattleComponentTypes.h"
#include "game/modes/stealth/AssassinateForm.h"
#include "game/platform/CreatePlatformBridge.h"
#include "game/platform/NativeNames.h"
#include "game/ui/UIComponentTypes.h"
#include "game/ui/UIGroups.h"

#include <cassert>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Korvath {
namespace {

// The build information ships beside the configs; nothing when it is absent.
std::optional<std::string> ReadBuildInfo(const std::string& assetsDir) {
    std::ifstream file(std::filesystem::path(assetsDir) / "Game" / "Configs" / "BuildInfo.json");
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

GameBootstrap::GameBootstrap(Engine::Application& app)
    : m_App(app),
      m_Assets(app.Services().Assets()),
      m_Audio(app.Services().Audio()),
      m_Settings(app.Services().Preferences()),
      m_Host(std::make_unique<Framework::FrameworkHost>(app.Loop(), m_Assets, m_Audio)),
      m_Animations(app.Services().Assets().Roots()),
      m_MobileSDK(CreatePlatformBridge(app.Options()), m_Host->Setting()),
      m_ResourceCache(std::make_unique<ResourceCacheComponent>(m_Host->Resource())),
      m_Cover(app.Renderer()) {
    m_Host->Setting().SetBackend(&m_Settings);
    // The command line wins, then the language chosen on the settings screen, then the system's.
    const std::string chosen = m_Settings.GetString(Constant::Setting::Language, "");
    m_Host->Localization().SetLanguage(Framework::ResolveLanguage(app.Options().language, chosen.empty() ? Framework::SystemLocale() : chosen));
    // Scenes and entities are world objects; forms are drawn over them, unlit.
    app.Renderer().AddWorldRoot(m_Host->Scene().Root());
    app.Renderer().AddWorldRoot(m_Host->Entity().Root());
    app.Renderer().AddScreenRoot(m_Host->UI().Root());
    for (Engine::Node* root : {&m_Host->Scene().Root(), &m_Host->Entity().Root(), &m_Host->UI().Root()})
        app.Services().Animation().AddRoot(*root);
    // Native callbacks run in the input part of the frame, after the input itself.
    m_BridgeUpdate = app.Loop().Add(Engine::FramePhase::Input, [this, &app](float, float) {
        m_MobileSDK.Update();
        // A phone tells its notch and bars through the bridge (none on a desktop,
        // where --safe-area stands in); the screens follow as soon as they change.
        const Engine::SafeAreaInsets insets = m_MobileSDK.Bridge().SafeArea();
        if (insets != m_SafeArea) {
            m_SafeArea = insets;
            app.SetSafeAreaInsets({static_cast<float>(insets.left), static_cast<float>(insets.top), static_cast<float>(insets.right),
                                   static_cast<float>(insets.bottom)});
        }
    });
    // The scene camera takes the frame's touches with the controller, before the
    // entities (area taps) see them, and glides after everything else.
    m_CameraUpdate = app.Loop().Add(Engine::FramePhase::Controller, [&app](float elapsed, float) {
        if (BICamera* camera = GameEntry::MoveCamera()) {
            const Engine::Vector2 screen = Engine::Screen::Size();
            camera->OnScreenChanged(screen.x, screen.y);
            camera->Update(elapsed, app.Services().Input().Touches());
        }
    });
    m_CameraLateUpdate = app.Loop().Add(Engine::FramePhase::LateUpdate, [](float elapsed, float) {
        if (BICamera* camera = GameEntry::MoveCamera()) camera->LateUpdate(elapsed);
    });
    // Another app's sound (a call, a music player) holds the game's still until it is done.
    m_MobileSDK.Bridge().SetCallbackHandler(std::string(NativeName::AudioFocusChanged), [&app](std::string_view state) {
        app.Services().Audio().SetSuspended(state == "lost");
    });
    // The session pays the time the player spent away from the running game.
    m_Presence = app.AddPresenceListener([this](bool away) {
        if (m_Session) m_Session->OnPresenceChanged(away);
    });
    Constant::Layer::ResolveLayerIds(app.Services().Physics().Layers());
    m_CoverUpdate = app.Loop().Add(Engine::FramePhase::LateUpdate, [this](float, float real) { m_Cover.Update(real); });
    m_BuildData.SetBuildInfoTextAsset(ReadBuildInfo(app.Options().assetsDir));
    RegisterDataRowTypes(m_Host->DataTable());
    RegisterComponentTypes(m_Host->Components(), app.Services(), m_Animations, m_Host->Resource());
    RegisterAgentLogic(m_Host->Entity());
    RegisterEffectComponentTypes(m_Host->Components(), app.Services());
    // The screens' readers: the UI components with terms, button looks and view contents.
    RegisterUIComponentTypes(m_Host->Components());
    RegisterStealthComponentTypes(m_Host->Components());
    RegisterBattleComponentTypes(m_Host->Components());
    RegisterMiniGameComponentTypes(m_Host->Components());
    UIGroups::AddTo(m_Host->UI());
    GameEntry::Initialize(app, *m_Host);
    GameEntry::SetCustomComponents(m_BuildData, m_MobileSDK, *m_ResourceCache);
    m_Host->Base().SetFrameRate(30);
}

std::vector<std::string> GameBootstrap::StartupPictures() {
    std::vector<std::string> names;
    for (const std::string_view atlas : ProcedurePreload::SpriteAtlasNames) names.push_back(AssetUtility::GetSpriteAltasAsset(atlas));
    return names;
}

void GameBootstrap::StartGame() {
    // Entering the main procedure ends the start-up: the window keeps real time from then on.
    StartGame({.onEnter =
                   [this](ProcedureMain& main) {
                       OpenSession().OnEnter(&main);
                       m_App.EndStartup();
                   },
               .onUpdate = [this](float elapsed, float real) { if (m_Session) m_Session->OnUpdate(elapsed, real); },
               .onLeave = [this](bool isShutdown) { CloseSession(isShutdown); }});
}

GameController& GameBootstrap::OpenSession() {
    assert(!m_Session && "a session is already open");
    m_Session = std::make_unique<GameController>();
    return *m_Session;
}

void GameBootstrap::CloseSession(bool isShutdown) {
    if (!m_Session) return;
    m_Session->OnLeave(isShutdown);
    m_Session.reset();
}

void GameBootstrap::StartGame(ProcedureMain::ControllerHooks controller) {
    // The screens' terms: read alongside the start-up chain (it answers within a
    // frame, long before the first screen opens) so the preload keeps its own count.
    m_Host->Localization().ReadData("Assets/Game/Localization/UI.txt", Constant::AssetPriority::DictionaryAsset);
    StartProcedures(m_Host->Procedure(), std::move(controller));
}

GameBootstrap::~GameBootstrap() {
    // The school's entities and screens still stand while the session closes.
    CloseSession();
    // The cover's loading bar listens to the framework's events: it goes before them.
    m_App.Renderer().ClearCover();
    m_CoverUpdate.Reset();
    m_Presence.Reset();
    m_Host->Shutdown();
    m_BridgeUpdate.Reset();
    m_CameraUpdate.Reset();
    m_CameraLateUpdate.Reset();
    m_ResourceCache.reset();
    GameEntry::Clear();
}

}  // namespace Korvath
