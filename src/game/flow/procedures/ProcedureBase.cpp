/*
 * Remembers which scene was current when a procedure was entered and, once
 * m_ShouldUnloadPreviousScene is set, unloads it on the next update.
 */
#include "game/flow/procedures/ProcedureBase.h"

#include "game/entry/GameEntry.h"

namespace Korvath {

void ProcedureBase::OnEnter(ProcedureOwner& procedureOwner) {
    m_ShouldUnloadPreviousScene = false;
    previousSceneName = GetCurrentSceneName(procedureOwner).value_or("");
}

void ProcedureBase::OnUpdate(ProcedureOwner& procedureOwner, float, float) {
    if (!m_ShouldUnloadPreviousScene || previousSceneName.empty()) return;
    auto& scenes = GameEntry::Scene();
    // The scene still current is never the one to drop.
    if (GetCurrentSceneName(procedureOwner).value_or("") != previousSceneName && scenes.SceneIsLoaded(previousSceneName))
        (void)scenes.UnloadScene(previousSceneName);
    // Clearing the name as well as the flag limits the unload to one try per entry.
    previousSceneName.clear();
    m_ShouldUnloadPreviousScene = false;
}

}  // namespace Korvath
