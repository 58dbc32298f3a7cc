// A recorded stealth run replayed through the korvath executable the way a
// player's recording is, over a school that already has an arena: the run is
// won, and the school it returns to is the saved one, nothing lost.
#include "../../flow/GameHarness.h"

#include "game/flow/GameController.h"
#include "game/save/SchoolInfoJson.h"
#include "game/save/SettingExtension.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Korvath {
namespace {

// Runs the executable over the harness's data folder; its output goes to `log`.
int Replay(const Testing::GameHarness& game, const char* recording, int seconds, const std::filesystem::path& log) {
    const std::string command = std::string(KORVATH_BINARY_DIR) + "/korvath --headless --seconds " + std::to_string(seconds) +
                                " --play " KORVATH_SOURCE_DIR "/tests/game/fixtures/input/" + recording + " --data-dir '" +
                                game.DataDir().string() + "' >'" + log.string() + "' 2>&1";
    return std::system(command.c_str());
}

TEST(StealthReplay, AWonRunReturnsToTheSavedSchoolWithNothingLost) {
    Testing::GameHarness game("stealth-replay");
    game.Stop();
    const std::filesystem::path log = game.DataDir().string() + ".log";
    ASSERT_EQ(Replay(game, "FirstArena.txt", 26, log), 0);
    std::string school;
    double coins = 0;
    {
        game.Start();
        GameController controller;
        ASSERT_TRUE(controller.School().Arenas && controller.School().Arenas->size() == 1u) << "the first session bought nothing";
        school = SchoolInfoJson::Write(controller.School());
        coins = SettingExtension::GetCoinCount(GameEntry::Setting());
    }
    game.Stop();

    ASSERT_EQ(Replay(game, "StealthWin.txt", 16, log), 0);
    std::stringstream output;
    output << std::ifstream(log).rdbuf();
    std::filesystem::remove(log);
    const std::size_t won = output.str().find("The stealth run is won.");
    EXPECT_NE(won, std::string::npos) << output.str();
    EXPECT_NE(output.str().find("The stealth run is left for the school.", won), std::string::npos) << "the result's button";
    EXPECT_EQ(output.str().find("[error]"), std::string::npos) << output.str();

    game.Start();
    GameController controller;
    EXPECT_EQ(SchoolInfoJson::Write(controller.School()), school);
    // The mini-game pays nothing; the school went on earning before and after it.
    EXPECT_GE(SettingExtension::GetCoinCount(GameEntry::Setting()), coins);
    EXPECT_TRUE(controller.SaveDamages().empty());
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

}  // namespace
}  // namespace Korvath
