/*
 * Ties the class names written in the battle's templates to their C++ types, so that a template
 * can name them. The names are plain strings: renaming one here means changing the templates that
 * use it.
 */
#include "game/modes/battle/BattleComponentTypes.h"

#include "framework/template/ComponentRegistry.h"
#include "game/modes/battle/AttackForm.h"
#include "game/modes/battle/BattleSceneConfig.h"
#include "game/modes/battle/CallForm.h"
#include "game/modes/battle/DefendForm.h"
#include "game/modes/battle/SlideHandForm.h"

namespace Korvath {

void RegisterBattleComponentTypes(Framework::ComponentRegistry& registry) {
    registry.Register<BattleSceneConfig>("BattleSceneConfig");
    registry.Register<CallForm>("CallForm");
    registry.Register<SlideHandForm>("SlideHandForm");
    registry.Register<AttackForm>("AttackForm");
    registry.Register<DefendForm>("DefendForm");
}

}  // namespace Korvath
