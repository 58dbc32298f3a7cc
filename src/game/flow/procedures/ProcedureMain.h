// The procedure the game runs in for the rest of the process. On entry it
// takes over the loading progress (one more step, its own) and hands control to
// the game controller; once the progress is complete it unloads the splash
// scene. The controller is reached through hooks until it exists; without them
// the procedure only runs the progress.
#pragma once

#include "game/flow/procedures/ProcedureBase.h"

#include <functional>

namespace Korvath {

class ProcedureMain final : public ProcedureBase {
public:
    struct ControllerHooks {
        std::function<void(ProcedureMain&)> onEnter;
        std::function<void(float elapseSeconds, float realElapseSeconds)> onUpdate;
        std::function<void(bool isShutdown)> onLeave;
    };
    void SetControllerHooks(ControllerHooks hooks) { m_Controller = std::move(hooks); }

    // One more loading step while the loading is not finished; nothing after.
    void FireProgressEvent();
    [[nodiscard]] int LoadedCount() const { return m_LoadedCount; }
    [[nodiscard]] int Current() const { return m_Current; }

protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    int m_LoadedCount = 0;
    int m_Current = 0;
    ControllerHooks m_Controller;
};

}  // namespace Korvath
