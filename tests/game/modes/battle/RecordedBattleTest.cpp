// A battle recorded at a player's pace, replayed through the korvath
// executable as a player's recording is: both rounds must play to the win, and
// the back key at the end must return to the school without an error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace Korvath {
namespace {

TEST(RecordedBattle, TheRecordedFightIsWonAndTheBackKeyReturnsToTheSchool) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("korvath-recorded-battle-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path log = dir / "korvath.log";
    const std::string command = std::string(KORVATH_BINARY_DIR) + "/korvath --headless --seed 3 --seconds 38 --play " KORVATH_SOURCE_DIR
                                "/tests/game/fixtures/input/Battle.txt --data-dir '" + (dir / "data").string() + "' >'" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream output;
    output << std::ifstream(log).rdbuf();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(status, 0) << command << "\n" << output.str();
    EXPECT_NE(output.str().find("The battle is won"), std::string::npos) << "the fight did not reach its end:\n" << output.str();
    EXPECT_EQ(output.str().find("[error]"), std::string::npos) << output.str();
}

}  // namespace
}  // namespace Korvath
