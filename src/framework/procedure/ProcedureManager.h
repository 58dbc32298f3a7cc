// The procedure machine: the game's start-up chain as states of one FSM whose
// owner is this manager. It is updated in the Procedures phase, before everything
// else of the game. Procedure variables are the machine's variables.
#pragma once

#include "framework/fsm/Fsm.h"

#include <memory>
#include <vector>

namespace Korvath::Framework {

class ProcedureManager;
using ProcedureOwner = Fsm<ProcedureManager>;
using ProcedureBase = FsmState<ProcedureManager>;

class ProcedureManager {
public:
    ~ProcedureManager();

    void Initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures);
    template <typename TProcedure>
    void StartProcedure() {
        assert(m_Fsm && "Initialize the procedures first");
        m_Fsm->Start<TProcedure>();
    }
    [[nodiscard]] ProcedureBase* CurrentProcedure() const { return m_Fsm ? m_Fsm->CurrentState() : nullptr; }
    template <typename TProcedure>
    [[nodiscard]] TProcedure* GetProcedure() const { return m_Fsm ? m_Fsm->GetState<TProcedure>() : nullptr; }
    [[nodiscard]] float CurrentProcedureTime() const { return m_Fsm ? m_Fsm->CurrentStateTime() : 0; }
    [[nodiscard]] ProcedureOwner* Owner() const { return m_Fsm.get(); }

    void Update(float elapsed, float realElapsed);
    // Leaves the current procedure with isShutdown = true.
    void Shutdown();

private:
    std::unique_ptr<ProcedureOwner> m_Fsm;
};

}  // namespace Korvath::Framework
