// The tower mini-game. Entered from the school without the resource bar; its towers and darts come with the tower issue.
#pragma once

#include "game/flow/BaseMode.h"

namespace Korvath {

class ClimbTowerMode final : public BaseMode {
};

}  // namespace Korvath
