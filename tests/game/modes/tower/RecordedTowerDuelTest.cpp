// The duel won from a recording replayed through the korvath executable, the
// way a player's session is: the log tells the win, and the arena bought back
// at the school afterwards is in the save, so the way back works.
#include "../../flow/GameHarness.h"

#include "game/flow/GameController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace Korvath {
namespace {

TEST(RecordedTowerDuel, TapsAloneWinTheDuelAndTheSchoolTakesTapsAgainAfterwards) {
    Testing::GameHarness game("recorded-tower-duel");
    game.Stop();
    const std::string log = (game.DataDir() / "korvath.log").string();
    std::filesystem::create_directories(game.DataDir());
    const std::string command = std::string(KORVATH_BINARY_DIR) + "/korvath --headless --seconds 40 --play " KORVATH_SOURCE_DIR
                                "/tests/game/fixtures/input/TowerDuel.txt --data-dir '" + game.DataDir().string() + "' > '" + log + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("The tower duel is won: 10 of 10 enemies down."), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("[error]"), std::string::npos) << text.str();

    game.Start();
    GameController controller;
    ASSERT_TRUE(controller.SchoolState() && controller.School().Arenas);
    EXPECT_EQ(controller.School().Arenas->size(), 1u) << "back at the school, the plot and the build screen took the taps";
}

}  // namespace
}  // namespace Korvath
