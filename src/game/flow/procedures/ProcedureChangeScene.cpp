/*
 * Swaps the current scene for the one the next scene id names. OnEnter subscribes, unloads the
 * leftovers and requests the new scene; the success handler turns the previous scene into the
 * renderer's cover and sets m_IsChangeSceneComplete. OnUpdate polls that flag, then clears the old
 * entities and forms, changes the music if needed and goes on to ProcedureMain.
 */
#include "game/flow/procedures/ProcedureChangeScene.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "framework/scene/LoadSceneDependencyAssetEventArgs.h"
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/LoadSceneUpdateEventArgs.h"
#include "game/data/DRScene.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/SoundExtension.h"
#include "game/flow/procedures/ProcedureMain.h"

namespace Korvath {

// Scene loads requested elsewhere raise the same events, so each handler first checks that the
// user data is the Self() passed to LoadScene in OnEnter.
void ProcedureChangeScene::Subscribe() {
    using namespace Framework;
    auto& events = GameEntry::Event();
    m_Handlers[0] = events.Subscribe<LoadSceneSuccessEventArgs>([this](const LoadSceneSuccessEventArgs& e) {
        if (!IsMine(e.UserData)) return;
        Engine::Log::Info("Load scene '{0}' OK.", e.SceneAssetName);
        // From now on the world is seen through the new scene's camera: the
        // previous scene (the splash) stays on screen as the cover until the new
        // one stands, instead of showing through it.
        if (!previousSceneName.empty() && previousSceneName != e.SceneAssetName)
            if (auto previous = GameEntry::Scene().TakeScene(previousSceneName)) GameEntry::App().Renderer().SetCover(std::move(previous));
        GameEntry::FindSceneObjects();
        // Only the flag is set here. Changing state from inside the handler could run OnLeave,
        // which resets the subscription being called.
        m_IsChangeSceneComplete = true;
    });
    m_Handlers[1] = events.Subscribe<LoadSceneFailureEventArgs>([this](const LoadSceneFailureEventArgs& e) {
        if (!IsMine(e.UserData)) return;
        Engine::Log::Error("Load scene '{0}' failure, error message '{1}'.", e.SceneAssetName, e.ErrorMessage);
    });
    m_Handlers[2] = events.Subscribe<LoadSceneUpdateEventArgs>([this](const LoadSceneUpdateEventArgs& e) {
        if (!IsMine(e.UserData)) return;
        Engine::Log::Info("Load scene '{0}' update, progress '{1:.2f} %'.", e.SceneAssetName, e.Progress * 100);
    });
    m_Handlers[3] = events.Subscribe<LoadSceneDependencyAssetEventArgs>([this](const LoadSceneDependencyAssetEventArgs& e) {
        if (!IsMine(e.UserData)) return;
        Engine::Log::Info("Load scene '{0}' dependency asset '{1}', count '{2}/{3}'.", e.SceneAssetName,
                          e.DependencyAssetName, e.LoadedCount, e.TotalCount);
    });
}

void ProcedureChangeScene::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    m_IsChangeSceneComplete = false;
    // The flag is cleared and the handlers are in place before LoadScene, so an answer that comes
    // during that call is neither missed nor overwritten.
    Subscribe();

    auto& scenes = GameEntry::Scene();
    // The previous scene is spared because it has to stay on screen while the new one loads. With
    // no previous name every loaded scene goes.
    for (const std::string& name : scenes.GetLoadedSceneAssetNames())
        if (previousSceneName.empty() || name != previousSceneName) (void)scenes.UnloadScene(name);
    GameEntry::Base().ResetNormalGameSpeed();

    const int sceneId = GetNextSceneId(procedureOwner);
    const auto* table = GameEntry::DataTable().GetDataTable<DRScene>();
    const DRScene* row = table ? table->GetDataRow(sceneId) : nullptr;
    if (row == nullptr) {
        Engine::Log::Warning("Can not load scene '{0}' from data table.", sceneId);
        return;
    }
    const std::string asset = AssetUtility::GetSceneAsset(row->AssetName());
    // Loading the scene that is already current is skipped. No success event would come for it, so
    // the flag is set directly.
    if (asset != previousSceneName) scenes.LoadScene(asset, Constant::AssetPriority::SceneAsset, Self());
    else m_IsChangeSceneComplete = true;
    m_BackgroundMusicId = row->BackgroundMusicId();
}

void ProcedureChangeScene::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (!m_IsChangeSceneComplete) return;
    // On a first scene there is nothing to clear away, and the music is left alone too.
    if (!previousSceneName.empty()) {
        GameEntry::Entity().HideAllLoadingEntities();
        GameEntry::Entity().HideAllLoadedEntities();
        GameEntry::UI().CloseAllLoadedUIForms();
        GameEntry::UI().CloseAllLoadingUIForms();
        const int previousMusic = GetInt(procedureOwner, ProcedureVariable::PreviousBackgroundMusicId, 0);
        // Music with the same id plays on without a restart: with 2 stored and 2 in the row
        // nothing is stopped. An id of 0 or less also keeps whatever is playing.
        if (m_BackgroundMusicId > 0 && m_BackgroundMusicId != previousMusic) {
            GameEntry::Sound().StopAllLoadingSounds();
            GameEntry::Sound().StopAllLoadedSounds();
            (void)SoundExtension::PlayMusic(m_BackgroundMusicId);
            SetInt(procedureOwner, ProcedureVariable::PreviousBackgroundMusicId, m_BackgroundMusicId);
        }
    }
    ChangeState<ProcedureMain>(procedureOwner);
}

void ProcedureChangeScene::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    for (Framework::EventSubscription& handler : m_Handlers) handler.Reset();
}

}  // namespace Korvath
