// Plays a row of the Sound table in the "UISound" group: the taps and pop-ups
// of the screens. Without the table or the group (a bare test host) it plays
// nothing.
#pragma once

namespace Korvath {

void PlayUISound(int soundId);

}  // namespace Korvath
