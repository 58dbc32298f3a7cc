// The battle's hand hint: shown while the enemies' throw is frozen in the air;
// the player dismisses it with its close control (a tap anywhere on it), and
// the battle scene goes on once it has closed.
#pragma once

#include "game/ui/BaseAnimateForm.h"

namespace Korvath {

class SlideHandForm final : public BaseAnimateForm {
protected:
    void OnOpen(const std::any& userData) override;
};

}  // namespace Korvath
