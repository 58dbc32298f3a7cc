/*
 * Forwards updates and shutdown to the state machine, and does nothing until Initialize has
 * created it.
 */
#include "framework/procedure/ProcedureManager.h"

namespace Korvath::Framework {

ProcedureManager::~ProcedureManager() { Shutdown(); }

void ProcedureManager::Initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures) {
    m_Fsm = std::make_unique<ProcedureOwner>("Procedure", *this, std::move(procedures));
}

void ProcedureManager::Update(float elapsed, float realElapsed) {
    if (m_Fsm) m_Fsm->Update(elapsed, realElapsed);
}

// m_Fsm stays set, so the destructor shuts the machine down again after an explicit call.
void ProcedureManager::Shutdown() {
    if (m_Fsm) m_Fsm->Shutdown();
}

}  // namespace Korvath::Framework
