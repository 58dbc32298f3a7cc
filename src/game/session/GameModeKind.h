// Which of the four game modes runs: each mode answers its own kind, so nobody
// needs to find it out by trying casts.
#pragma once

namespace Korvath {

enum class GameModeKind { None, Business, Assassinate, ClimbTower, Battle };

}  // namespace Korvath
