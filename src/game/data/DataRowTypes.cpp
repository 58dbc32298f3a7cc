/*
 * Binds each row class to the string by which a table asks for it. The headers are included here
 * because registering a type needs its full definition, which keeps other code from depending on
 * the row classes just to load a table by name.
 */
#include "game/data/DataRowTypes.h"

#include "game/data/DRArena.h"
#include "game/data/DRAssassinate.h"
#include "game/data/DRBuild.h"
#include "game/data/DRDecorate.h"
#include "game/data/DREntity.h"
#include "game/data/DRIncome.h"
#include "game/data/DRMusic.h"
#include "game/data/DRPara.h"
#include "game/data/DRReception.h"
#include "game/data/DRRecruit.h"
#include "game/data/DRRole.h"
#include "game/data/DRScene.h"
#include "game/data/DRSound.h"
#include "game/data/DRTower.h"
#include "game/data/DRUI.h"
#include "game/data/DRUIForm.h"

namespace Korvath {

// Has to run before DataTableExtension::LoadDataTable, which logs a warning and loads nothing when
// the row type is not registered.
void RegisterDataRowTypes(Framework::DataTableManager& dataTable) {
    // The string must match what ParseDataTableName builds: both "Arena" and "Arena_Hard" lead to
    // "Korvath.DRArena". A new row class needs its own line here.
    dataTable.RegisterRowType<DRArena>("Korvath.DRArena");
    dataTable.RegisterRowType<DRAssassinate>("Korvath.DRAssassinate");
    dataTable.RegisterRowType<DRBuild>("Korvath.DRBuild");
    dataTable.RegisterRowType<DRDecorate>("Korvath.DRDecorate");
    dataTable.RegisterRowType<DREntity>("Korvath.DREntity");
    dataTable.RegisterRowType<DRIncome>("Korvath.DRIncome");
    dataTable.RegisterRowType<DRMusic>("Korvath.DRMusic");
    dataTable.RegisterRowType<DRPara>("Korvath.DRPara");
    dataTable.RegisterRowType<DRReception>("Korvath.DRReception");
    dataTable.RegisterRowType<DRRecruit>("Korvath.DRRecruit");
    dataTable.RegisterRowType<DRRole>("Korvath.DRRole");
    dataTable.RegisterRowType<DRScene>("Korvath.DRScene");
    dataTable.RegisterRowType<DRSound>("Korvath.DRSound");
    dataTable.RegisterRowType<DRTower>("Korvath.DRTower");
    dataTable.RegisterRowType<DRUI>("Korvath.DRUI");
    dataTable.RegisterRowType<DRUIForm>("Korvath.DRUIForm");
}

}  // namespace Korvath
