// Recorded stealth runs replayed through the korvath executable the way a
// player's recording is: one won by well-timed taps over a school that already
// has an arena (the school it returns to is the saved one, paid the reward),
// one that mashes Strike and is caught. Each ends on the result panel, whose
// Retry starts a fresh run.
#include "../../flow/GameHarness.h"

#include "game/flow/GameController.h"
#include "game/modes/MiniGameResult.h"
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

    ASSERT_EQ(Replay(game, "StealthWin.txt", 30, log), 0);
    std::stringstream output;
    output << std::ifstream(log).rdbuf();
    std::filesystem::remove(log);
    const std::string text = output.str();
    const std::size_t won = text.find("The stealth run is won.");
    ASSERT_NE(won, std::string::npos) << text;
    EXPECT_NE(text.find("The mini-game pays", won), std::string::npos) << text;
    const std::size_t retried = text.find("The stealth run starts.", won);
    EXPECT_NE(retried, std::string::npos) << "Retry starts a fresh run\n" << text;
    EXPECT_NE(text.find("The stealth run is left for the school.", retried), std::string::npos) << text;
    EXPECT_EQ(text.find("[error]"), std::string::npos) << text;

    game.Start();
    GameController controller;
    EXPECT_EQ(SchoolInfoJson::Write(controller.School()), school);
    // The win's reward (and the school's earnings meanwhile) on top of what it had.
    EXPECT_GE(SettingExtension::GetCoinCount(GameEntry::Setting()), coins + MiniGameRewards::WinFloor);
    EXPECT_TRUE(controller.SaveDamages().empty());
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

TEST(StealthReplay, MashingStrikeFromTheStartIsCaughtAndRetryStartsAgain) {
    Testing::GameHarness game("stealth-mash");
    game.Stop();
    const std::filesystem::path log = game.DataDir().string() + ".log";
    ASSERT_EQ(Replay(game, "StealthMash.txt", 30, log), 0);
    std::stringstream output;
    output << std::ifstream(log).rdbuf();
    std::filesystem::remove(log);
    const std::string text = output.str();
    const std::size_t lost = text.find("The stealth run is lost at guard 1.");
    ASSERT_NE(lost, std::string::npos) << text;
    EXPECT_EQ(text.find("The stealth run is won."), std::string::npos) << text;
    EXPECT_NE(text.find("The stealth run starts.", lost), std::string::npos) << "Retry starts a fresh run\n" << text;
    EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
}

}  // namespace
}  // namespace Korvath
