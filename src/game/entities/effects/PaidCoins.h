// The coin burst and the floating amount where a trainee pays. Nobody sees the
// frames a catch-up or a fast-forward plays, so there they show nothing: the
// effects would only cost the catch-up its speed.
#pragma once

#include "engine/core/Math.h"

namespace Korvath {

void ShowPaidCoins(const Engine::Vector3& position, double coin);

}  // namespace Korvath
