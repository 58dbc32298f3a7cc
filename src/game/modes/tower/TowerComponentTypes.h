// The component types the tower duel's templates name: the scene's settings,
// the jump curve and its spline, and the duel's screen.
#pragma once

#include "framework/template/ComponentRegistry.h"

namespace Korvath {

void RegisterTowerComponentTypes(Framework::ComponentRegistry& registry);

}  // namespace Korvath
