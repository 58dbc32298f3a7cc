// The scripted battle mini-game. Its field, roles and screens come with the battle issue.
#pragma once

#include "game/flow/BaseMode.h"

namespace Korvath {

class BattleMode final : public BaseMode {
};

}  // namespace Korvath
