#include "game/flow/GameBootstrap.h"

#include "engine/app/EngineServices.h"
#include "engine/platform/DesktopPlatformBridge.h"
#include "framework/localization/Language.h"
#include "game/camera/BICamera.h"
#include "game/data/DataRowTypes.h"
#include "game/entities/effects/EffectComponentTypes.h"
#include "game/flow/ComponentTypes.h"
#include "game/flow/Constant.h"
#include "game/flow/GameEntry.h"
#include "game/flow/procedures/GameProcedures.h"
#include "game/modes/battle/BattleComponentTypes.h"
#include "game/ui/UIComponentTypes.h"
#include "game/ui/UIGroups.h"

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
      m_MobileSDK(std::make_unique<Engine::DesktopPlatformBridge>()),
      m_ResourceCache(std::make_unique<ResourceCacheComponent>(m_Host->Resource())) {
    m_Host->Setting().SetHelper(&m_Settings);
    m_Host->Localization().SetLanguage(Framework::ResolveLanguage(app.Options().language, Framework::SystemLocale()));
    // Scenes and entities are world objects; forms are drawn over them, unlit.
    app.Renderer().AddWorldRoot(m_Host->Scene().Root());
    app.Renderer().AddWorldRoot(m_Host->Entity().Root());
    app.Renderer().AddScreenRoot(m_Host->UI().Root());
    for (Engine::Node* root : {&m_Host->Scene().Root(), &m_Host->Entity().Root(), &m_Host->UI().Root()})
        app.Services().Animation().AddRoot(*root);
    // Native callbacks run in the input part of the frame, after the input itself.
    m_BridgeUpdate = app.Loop().Add(Engine::FramePhase::Input, [this](float, float) { m_MobileSDK.Update(); });
    // The scene camera takes the frame's touches with the controller, before the
    // entities (area taps) see them, and glides after everything else.
    m_CameraUpdate = app.Loop().Add(Engine::FramePhase::Controller, [&app](float elapsed, float) {
        if (BICamera* camera = GameEntry::MoveCamera()) camera->Update(elapsed, app.Services().Input().Touches());
    });
    m_CameraLateUpdate = app.Loop().Add(Engine::FramePhase::LateUpdate, [](float elapsed, float) {
        if (BICamera* camera = GameEntry::MoveCamera()) camera->LateUpdate(elapsed);
    });
    m_BuildData.SetBuildInfoTextAsset(ReadBuildInfo(app.Options().assetsDir));
    RegisterDataRowTypes(m_Host->DataTable());
    RegisterComponentTypes(m_Host->Components(), app.Services(), m_Animations, m_Host->Resource());
    RegisterEffectComponentTypes(m_Host->Components(), app.Services());
    // The screens' readers extend the general ones (terms, button looks, view contents).
    RegisterUIComponentTypes(m_Host->Components());
    RegisterBattleComponentTypes(m_Host->Components());
    UIGroups::AddTo(m_Host->UI());
    GameEntry::Initialize(app, *m_Host);
    GameEntry::SetCustomComponents(m_BuildData, m_MobileSDK, *m_ResourceCache);
    m_Host->Base().SetFrameRate(30);
}

void GameBootstrap::StartGame(ProcedureMain::ControllerHooks controller) {
    // The screens' terms: read alongside the start-up chain (it answers within a
    // frame, long before the first screen opens) so the preload keeps its own count.
    m_Host->Localization().ReadData("Assets/Game/Localization/UI.txt", Constant::AssetPriority::DictionaryAsset);
    StartProcedures(m_Host->Procedure(), std::move(controller));
}

GameBootstrap::~GameBootstrap() {
    m_Host->Shutdown();
    m_App.Loop().Remove(m_BridgeUpdate);
    m_App.Loop().Remove(m_CameraUpdate);
    m_App.Loop().Remove(m_CameraLateUpdate);
    m_ResourceCache.reset();
    GameEntry::Clear();
}

}  // namespace Korvath
