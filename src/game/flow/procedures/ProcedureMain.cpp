/*
 * Finishes the loading progress the preload began, then forwards every frame to the controller's
 * hooks. Steps raise m_Current until it reaches m_LoadedCount, which holds the total and not the
 * number loaded. A total of 0 means no loading is under way.
 */
#include "game/flow/procedures/ProcedureMain.h"

#include "game/entry/AssetUtility.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/events/ProgressEventArgs.h"

namespace Korvath {

void ProcedureMain::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    SetCurrentSceneName(procedureOwner, AssetUtility::GetSceneAsset(Constant::SceneName::Main));
    // Both numbers were stored by ProcedurePreload, for example 20 loaded of 21, and the step
    // fired below makes it 21 of 21. Without them both stay 0 and no progress event is sent.
    if (procedureOwner.Variables().Has(ProcedureVariable::LoadedResourceCount)) {
        m_Current = GetInt(procedureOwner, ProcedureVariable::LoadedResourceCount);
        m_LoadedCount = GetInt(procedureOwner, ProcedureVariable::PreloadResourceCount);
    }
    FireProgressEvent();
    if (m_Controller.onEnter) m_Controller.onEnter(*this);
}

void ProcedureMain::FireProgressEvent() {
    if (m_LoadedCount == 0) return;
    ++m_Current;
    GameEntry::Event().Fire(ProgressEventArgs::Fill(static_cast<float>(m_Current), static_cast<float>(m_LoadedCount)));
}

void ProcedureMain::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    // At or past the total: steps from the screens and the scene may overshoot it,
    // and an exact match would then never come.
    if (m_LoadedCount > 0 && m_Current >= m_LoadedCount) {
        // Zeroing the total keeps this branch from running again and turns later FireProgressEvent
        // calls into no-ops.
        m_Current = 0;
        m_LoadedCount = 0;
        UnloadPreviousScene();
        procedureOwner.Variables().Remove(ProcedureVariable::LoadedResourceCount);
        procedureOwner.Variables().Remove(ProcedureVariable::PreloadResourceCount);
    }
    if (m_Controller.onUpdate) m_Controller.onUpdate(elapseSeconds, realElapseSeconds);
}

void ProcedureMain::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    if (m_Controller.onLeave) m_Controller.onLeave(isShutdown);
    m_Current = 0;
    m_LoadedCount = 0;
}

}  // namespace Korvath
