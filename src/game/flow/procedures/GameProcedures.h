// The start-up chain as the procedure machine's states, entered at ProcedureLaunch.
#pragma once

#include "framework/procedure/ProcedureManager.h"
#include "game/flow/procedures/ProcedureMain.h"

namespace Korvath {

// Creates the five procedures in the machine and enters the first; the main
// procedure hands control to the controller through hooks.
void StartProcedures(Framework::ProcedureManager& procedures, ProcedureMain::ControllerHooks controller = {});

}  // namespace Korvath
