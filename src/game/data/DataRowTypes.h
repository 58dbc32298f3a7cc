// The row types the game's tables can name: "Korvath.DR" + table name for each
// of the sixteen row classes, registered with the data-table manager so a table
// is created from its name alone.
#pragma once

#include "framework/datatable/DataTableManager.h"

namespace Korvath {

void RegisterDataRowTypes(Framework::DataTableManager& dataTable);

}  // namespace Korvath
