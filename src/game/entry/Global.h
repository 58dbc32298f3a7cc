// Flags shared across the game without an owner: AssStatus is true while the
// stealth mode's press button is held down (the hero hides while it is set).
#pragma once

namespace Korvath {

class Global {
public:
    static inline bool AssStatus = false;
};

}  // namespace Korvath
