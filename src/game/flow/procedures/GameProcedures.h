// The start-up chain as the procedure machine's states, entered at ProcedureLaunch.
#pragma once

#include "framework/procedure/ProcedureManager.h"

namespace Korvath {

// Creates the five procedures in the machine and enters the first.
void StartProcedures(Framework::ProcedureManager& procedures);

}  // namespace Korvath
