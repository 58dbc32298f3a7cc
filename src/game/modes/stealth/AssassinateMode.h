// The night-time stealth mini-game. Entered from the school; its scene, hero and guards come with the stealth issue.
#pragma once

#include "game/flow/BaseMode.h"

namespace Korvath {

class AssassinateMode final : public BaseMode {
};

}  // namespace Korvath
