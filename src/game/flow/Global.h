// Process-wide flags that the screens set and the modes read.
#pragma once

namespace Korvath {

struct Global {
    // True while the stealth mode's hide button is held.
    static inline bool AssStatus = false;
};

}  // namespace Korvath
