// The authored components of arena rooms, for the template registry.
#pragma once

#include "framework/template/ComponentRegistry.h"

namespace Korvath {

void RegisterArenaComponents(Framework::ComponentRegistry& registry);

}  // namespace Korvath
