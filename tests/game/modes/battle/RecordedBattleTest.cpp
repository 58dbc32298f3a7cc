// A battle recorded at a player's pace, replayed through the korvath
// executable as a player's recording is: both rounds must play to the win, and
// the back key at the end must return to the school without an error.
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace Korvath {
namespace {

TEST(RecordedBattle, TheRecordedFightIsWonAndTheBackKeyReturnsToTheSchool) {
    const Testing::TempFolder dir("korvath-recorded-battle");
    const std::string log = (dir / "korvath.log").string();
    const std::string command = std::string(KORVATH_BINARY_DIR) + "/korvath --headless --seed 3 --seconds 38 --play " KORVATH_SOURCE_DIR
                                "/tests/game/fixtures/input/Battle.txt --data-dir '" + (dir / "data").string() + "' >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream output;
    output << std::ifstream(log).rdbuf();

    ASSERT_EQ(status, 0) << command << "\n" << output.str();
    EXPECT_NE(output.str().find("The battle is won"), std::string::npos) << "the fight did not reach its end:\n" << output.str();
    EXPECT_EQ(output.str().find("[error]"), std::string::npos) << output.str();
}

}  // namespace
}  // namespace Korvath
