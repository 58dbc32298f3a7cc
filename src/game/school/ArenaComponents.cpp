/*
 * Binds two type names to their component classes, so that a template can name them.
 */
#include "game/school/ArenaComponents.h"

#include "game/school/ArenaConfigs.h"
#include "game/school/DecorationMaterial.h"

namespace Korvath {

void RegisterArenaComponents(Framework::ComponentRegistry& registry) {
    registry.Register<ArenaConfigs>("ArenaConfigs");
    registry.Register<DecorationMaterial>("DecorationMaterial");
}

}  // namespace Korvath
