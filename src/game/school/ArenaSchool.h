// Where arenas read the school's saved state: the game controller's school while
// a mode runs. Set by whoever owns the school (the controller, or a test) and
// cleared when it goes away.
#pragma once

#include "game/save/SchoolInfo.h"

namespace Korvath::ArenaSchool {

void Set(const SchoolInfo* school);
[[nodiscard]] const SchoolInfo* Get();

}  // namespace Korvath::ArenaSchool
