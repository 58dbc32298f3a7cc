// The save tests' common history: two purchases (a dart arena for 1000, then
// recruiting for 300, from 1900 coins), so the last good copies hold the state
// after the first (900 coins). Returns that state.
#pragma once

#include "game/flow/GameController.h"

#include <gtest/gtest.h>

namespace Korvath::Testing {

inline SchoolInfo PlayTwoPurchases() {
    GameController controller;
    controller.AddCoin(900);
    EXPECT_EQ(controller.Execute(SchoolCommand::Build(0, ArenaType::Dart)), CommandResult::Done);
    SchoolInfo afterFirst = controller.School();
    EXPECT_EQ(controller.Execute(SchoolCommand::Recruit()), CommandResult::Done);
    return afterFirst;
}

}  // namespace Korvath::Testing
