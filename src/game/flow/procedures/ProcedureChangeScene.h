// Replaces the scenes with the one the "NextSceneId" row names and starts its
// music; hands over to the main procedure when the scene is in. A missing Scene
// row or a failed scene load is logged and the start-up stays here.
#pragma once

#include "game/flow/procedures/ProcedureBase.h"

#include <array>

namespace Korvath {

class ProcedureChangeScene final : public ProcedureBase {
protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    void Subscribe();

    bool m_IsChangeSceneComplete = false;
    int m_BackgroundMusicId = 0;
    std::array<Framework::EventSubscription, 4> m_Handlers;
};

}  // namespace Korvath
