/*
 * Requests the config, the data tables and the sprite atlases at once and waits until all are in.
 * Every request raises m_Total and adds a false entry to m_LoadedFlag; the answer fires a progress
 * step and, on success only, turns the entry true. Config and tables answer through events,
 * atlases through a callback. OnUpdate polls the flags, stores the count for ProcedureMain and the
 * scene id for ProcedureChangeScene, and moves on.
 */
#include "game/flow/procedures/ProcedurePreload.h"

#include "engine/core/Log.h"
#include "framework/config/LoadConfigFailureEventArgs.h"
#include "framework/config/LoadConfigSuccessEventArgs.h"
#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "game/data/DataTableExtension.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/flow/LoadingScreen.h"
#include "game/session/events/ProgressEventArgs.h"
#include "game/flow/procedures/ProcedureChangeScene.h"
#include "game/util/ResourceCacheComponent.h"

namespace Korvath {

void ProcedurePreload::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    // The handlers must be in place before the first request, or an early answer would be lost and
    // its flag would stay false.
    Subscribe();
    m_LoadedFlag.clear();
    m_Current = 0;
    // The total starts at 1 for the step ProcedureMain fires on entry. One config, 16 tables and 3
    // atlases then make 1 + 1 + 16 + 3 = 21, so the bar cannot be full before that procedure runs.
    m_Total = 1;
    ++m_Entry;
    LoadConfig("DefaultConfig");
    for (const std::string_view name : DataTableNames) LoadDataTable(name);
    for (const std::string_view name : SpriteAtlasNames) LoadSpriteAtlas(name);
    // Stored after the loops because each request above raises m_Total.
    SetInt(procedureOwner, ProcedureVariable::PreloadResourceCount, m_Total);
}

void ProcedurePreload::Subscribe() {
    auto& events = GameEntry::Event();
    using namespace Framework;
    m_Handlers[0] = events.Subscribe<LoadConfigSuccessEventArgs>([this](const LoadConfigSuccessEventArgs& e) {
        if (!IsMine(e.UserData)) return;
        FireProgressEvent();
        m_LoadedFlag[e.ConfigAssetName] = true;
        Engine::Log::Info("Load config '{0}' OK.", e.ConfigAssetName);
    });
    m_Handlers[1] = events.Subscribe<LoadConfigFailureEventArgs>([this](const LoadConfigFailureEventArgs& e) {
        if (!IsMine(e.UserData)) return;
        // A failure still counts as a step, so the bar advances, but the flag stays false and
        // OnUpdate never gets past it.
        FireProgressEvent();
        Engine::Log::Error("Can not load config '{0}' from '{1}' with error message '{2}'.",
                           e.ConfigAssetName, e.ConfigAssetName, e.ErrorMessage);
    });
    m_Handlers[2] = events.Subscribe<LoadDataTableSuccessEventArgs>([this](const LoadDataTableSuccessEventArgs& e) {
        if (!IsMine(e.UserData)) return;
        FireProgressEvent();
        m_LoadedFlag[e.DataTableAssetName] = true;
        Engine::Log::Info("Load data table '{0}' OK.", e.DataTableAssetName);
    });
    m_Handlers[3] = events.Subscribe<LoadDataTableFailureEventArgs>([this](const LoadDataTableFailureEventArgs& e) {
        if (!IsMine(e.UserData)) return;
        FireProgressEvent();
        Engine::Log::Error("Can not load data table '{0}' from '{1}' with error message '{2}'.",
                           e.DataTableAssetName, e.DataTableAssetName, e.ErrorMessage);
    });
}

void ProcedurePreload::LoadConfig(std::string_view configName) {
    const std::string asset = AssetUtility::GetConfigAsset(configName, false);
    ++m_Total;
    // The key has to be the same asset name the success event reports. Under another name the
    // handler would add a second entry and leave this one false for good.
    m_LoadedFlag[asset] = false;
    GameEntry::Config().ReadData(asset, Constant::AssetPriority::ConfigAsset, Self());
}

void ProcedurePreload::LoadDataTable(std::string_view dataTableName) {
    const std::string asset = AssetUtility::GetDataTableAsset(dataTableName, false);
    ++m_Total;
    m_LoadedFlag[asset] = false;
    DataTableExtension::LoadDataTable(GameEntry::DataTable(), dataTableName, asset, Self());
}

void ProcedurePreload::LoadSpriteAtlas(std::string_view atlasName) {
    ++m_Total;
    const std::string key(atlasName);
    m_LoadedFlag[key] = false;
    GameEntry::ResourceCache().LoadSpriteAtlas(
        atlasName, [this, key, entry = m_Entry](const std::string& path, const auto& atlas, const std::string& error) {
            // Resetting the event handlers in OnLeave does not stop this callback, so it checks
            // for itself. The current procedure tells whether this one was left; the entry number
            // rejects an answer from an earlier visit after it was entered again.
            if (entry != m_Entry || GameEntry::Procedure().CurrentProcedure() != this) return;
            FireProgressEvent();
            if (!error.empty() || !atlas) {
                Engine::Log::Error("Can not load sprite atlas '{0}' from '{1}' with error message '{2}'.", key, path,
                                   error.empty() ? "not a sprite atlas" : error);
                // The loading screen is looked up at the moment of failure and may be absent; the
                // error is logged either way.
                if (auto* screen = GameEntry::Scene().Root().GetComponentInChildren<LoadingScreen>()) screen->ShowMissing(path);
                return;
            }
            m_LoadedFlag[key] = true;
        });
}

void ProcedurePreload::FireProgressEvent() {
    ++m_Current;
    GameEntry::Event().Fire(ProgressEventArgs::Fill(static_cast<float>(m_Current), static_cast<float>(m_Total)));
}

void ProcedurePreload::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    for (const auto& [name, loaded] : m_LoadedFlag)
        if (!loaded) return;
    // With every flag true the map's size is the number of loaded items, 20 for the current lists,
    // one short of the stored total.
    SetInt(procedureOwner, ProcedureVariable::LoadedResourceCount, static_cast<int>(m_LoadedFlag.size()));
    SetNextSceneId(procedureOwner, GameEntry::Config().GetInt("Scene.Main"));
    ChangeState<ProcedureChangeScene>(procedureOwner);
}

void ProcedurePreload::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    for (Framework::EventSubscription& handler : m_Handlers) handler.Reset();
}

}  // namespace Korvath
