/*
 * Builds the procedures of the start-up chain, hands them to the procedure machine and enters the
 * launch procedure. From there each state picks its successor itself, so the order of the list
 * does not set the order of the run.
 */
#include "game/flow/procedures/GameProcedures.h"

#include "game/flow/procedures/ProcedureChangeScene.h"
#include "game/flow/procedures/ProcedureLaunch.h"
#include "game/flow/procedures/ProcedurePreload.h"
#include "game/flow/procedures/ProcedureSplash.h"

namespace Korvath {

void StartProcedures(Framework::ProcedureManager& procedures, ProcedureMain::ControllerHooks controller) {
    std::vector<std::unique_ptr<Framework::ProcedureBase>> list;
    list.push_back(std::make_unique<ProcedureLaunch>());
    list.push_back(std::make_unique<ProcedureSplash>());
    list.push_back(std::make_unique<ProcedurePreload>());
    list.push_back(std::make_unique<ProcedureChangeScene>());
    auto main = std::make_unique<ProcedureMain>();
    // Set before the move into the list, which keeps only a base pointer.
    main->SetControllerHooks(std::move(controller));
    list.push_back(std::move(main));
    procedures.Initialize(std::move(list));
    procedures.StartProcedure<ProcedureLaunch>();
}

}  // namespace Korvath
