/*
 * Runs the opening animation after the base form's own opening work.
 */
#include "game/modes/battle/SlideHandForm.h"

namespace Korvath {

void SlideHandForm::OnOpen(const std::any& userData) {
    BaseAnimateForm::OnOpen(userData);
    AnimateOpen();
}

}  // namespace Korvath
