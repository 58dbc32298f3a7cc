// Gives the character kinds the school shows their logic classes: called once
// when the game starts, before anything shows a trainee or a trainer.
#pragma once

#include "framework/entity/EntityManager.h"

namespace Korvath {

void RegisterAgentLogic(Framework::EntityManager& entities);

}  // namespace Korvath
