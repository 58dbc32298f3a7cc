/*
 * Runs three steps in a row: initialise the resources, load the splash scene, go on to the
 * preload. Each step starts from the answer to the one before: the callback of InitResources
 * requests the scene, and its success event sets a flag that OnUpdate picks up.
 */
#include "game/flow/procedures/ProcedureSplash.h"

#include "engine/core/Log.h"
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/flow/procedures/ProcedurePreload.h"

namespace Korvath {

void ProcedureSplash::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    auto& events = GameEntry::Event();
    m_Success = events.Subscribe<Framework::LoadSceneSuccessEventArgs>([this](const Framework::LoadSceneSuccessEventArgs& e) {
                                     if (!IsMine(e.UserData)) return;
                                     // Despite its name the flag reports the loaded splash scene,
                                     // not the end of InitResources.
                                     m_InitResourcesComplete = true;
                                     Engine::Log::Info("Load scene '{0}' OK.", e.SceneAssetName);
                                 });
    m_Failure = events.Subscribe<Framework::LoadSceneFailureEventArgs>([this](const Framework::LoadSceneFailureEventArgs& e) {
                                     if (!IsMine(e.UserData)) return;
                                     Engine::Log::Error("Load scene '{0}' failure, error message '{1}'.",
                                                        e.SceneAssetName, e.ErrorMessage);
                                 });
    // Cleared before InitResources starts, so a quick answer is not wiped out afterwards.
    m_InitResourcesComplete = false;
    GameEntry::Resource().InitResources([this] {
        Engine::Log::Info("Init resources complete.");
        GameEntry::Scene().LoadScene(AssetUtility::GetSceneAsset(Constant::SceneName::Splash),
                                     Constant::AssetPriority::SceneAsset, Self());
    });
}

void ProcedureSplash::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (!m_InitResourcesComplete) return;
    m_InitResourcesComplete = false;
    // The name must be stored before the state changes. The procedures entered next read it as
    // previousSceneName, and ProcedureChangeScene needs it to turn the splash into the cover.
    SetCurrentSceneName(procedureOwner, AssetUtility::GetSceneAsset(Constant::SceneName::Splash));
    ChangeState<ProcedurePreload>(procedureOwner);
}

void ProcedureSplash::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    m_Success.Reset();
    m_Failure.Reset();
}

}  // namespace Korvath
