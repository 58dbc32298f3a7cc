// The component types the battle's templates name: the scene's settings and
// the three screens of the fight.
#pragma once

namespace Korvath::Framework { class ComponentRegistry; }

namespace Korvath {

void RegisterBattleComponentTypes(Framework::ComponentRegistry& registry);

}  // namespace Korvath
