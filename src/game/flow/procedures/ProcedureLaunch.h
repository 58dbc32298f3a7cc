// The entrance procedure: reads the build information, applies the saved sound
// settings, and hands over to the splash on its first update.
#pragma once

#include "game/flow/procedures/ProcedureBase.h"

namespace Korvath {

class ProcedureLaunch final : public ProcedureBase {
protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace Korvath
