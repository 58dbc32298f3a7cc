#include "game/flow/procedures/GameProcedures.h"

#include "game/flow/procedures/ProcedureChangeScene.h"
#include "game/flow/procedures/ProcedureLaunch.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/flow/procedures/ProcedurePreload.h"
#include "game/flow/procedures/ProcedureSplash.h"

namespace Korvath {

void StartProcedures(Framework::ProcedureManager& procedures) {
    std::vector<std::unique_ptr<Framework::ProcedureBase>> list;
    list.push_back(std::make_unique<ProcedureLaunch>());
    list.push_back(std::make_unique<ProcedureSplash>());
    list.push_back(std::make_unique<ProcedurePreload>());
    list.push_back(std::make_unique<ProcedureChangeScene>());
    list.push_back(std::make_unique<ProcedureMain>());
    procedures.Initialize(std::move(list));
    procedures.StartProcedure<ProcedureLaunch>();
}

}  // namespace Korvath
