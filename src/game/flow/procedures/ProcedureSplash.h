// Initialises the resources and loads the splash scene (the title and the
// loading screen); moves on to preloading once the scene is in. A scene that
// fails to load is logged and the start-up stays here.
#pragma once

#include "game/flow/procedures/ProcedureBase.h"

namespace Korvath {

class ProcedureSplash final : public ProcedureBase {
protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    bool m_InitResourcesComplete = false;
    Framework::EventSubscription m_Success;
    Framework::EventSubscription m_Failure;
};

}  // namespace Korvath
