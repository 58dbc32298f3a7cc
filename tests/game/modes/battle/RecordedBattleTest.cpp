// Recorded battles replayed through the korvath executable the way a player's
// recording is: one won by answering every ring as it closes, one lost by a
// player who answers none. Each ends on the result panel, whose Retry starts a
// fresh fight, and the back key returns to the school.
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace Korvath {
namespace {

TEST(RecordedBattle, AWonAndALostFightEndOnThePanelAndRetryStartsAgain) {
    struct Case {
        const char* recording;
        const char* ending;
    };
    const Case cases[] = {{"Battle.txt", "The battle is won: 3 of 3 throws blocked, 3 trainees standing."},
                          {"BattleLose.txt", "The battle is lost: every trainee fell."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recording);
        const Testing::TempFolder dir("korvath-recorded-battle");
        const std::string log = (dir / "korvath.log").string();
        const std::string command = std::string(KORVATH_BINARY_DIR) + "/korvath --headless --seconds 90 --play " KORVATH_SOURCE_DIR
                                    "/tests/game/fixtures/input/" + c.recording + " --data-dir '" + (dir / "data").string() + "' >'" +
                                    log + "' 2>&1";
        const int status = std::system(command.c_str());
        std::stringstream output;
        output << std::ifstream(log).rdbuf();
        const std::string text = output.str();
        ASSERT_EQ(status, 0) << command << "\n" << text;
        const std::size_t ended = text.find(c.ending);
        ASSERT_NE(ended, std::string::npos) << text;
        EXPECT_NE(text.find("The mini-game pays", ended), std::string::npos) << "the result panel\n" << text;
        EXPECT_NE(text.find("The battle starts.", ended), std::string::npos) << "Retry starts a fresh fight\n" << text;
        EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace Korvath
