// The balance report as a player of the command line runs it: the real
// executable plays its three players and leaves its three files.
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace Korvath {
namespace {

// A file that cannot be opened gives an empty string, so a missing output shows up as a failed
// search in the test below.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BalanceReportRun, ThreePlayersLeaveTheirCsvPurchaseLogAndPlot) {
    const Testing::TempFolder out("korvath-balance-report");
    // The paths are quoted for the shell so a folder name with spaces stays one argument. Standard
    // output goes into the same folder so the printed summary can be read back.
    const std::string command = std::string(KORVATH_BINARY_DIR) + "/korvath --balance-report '" + out.String() + "' --seconds 120 > '" +
                                (out / "summary.txt").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::string csv = Read(out / "balance.csv");
    // Searching backwards from position 0 can match nowhere else, which makes this a test of how
    // the file begins.
    EXPECT_EQ(csv.rfind("player,seconds,coins,earned_per_minute,purchases\n", 0), 0u);
    for (const char* player : {"cheapest,", "best-value,", "arena-saver,"}) {
        SCOPED_TRACE(player);
        // The leading newline ties the name to the start of a row, so "\ncheapest,120," is that
        // player's sample at second 120.
        EXPECT_NE(csv.find(std::string("\n") + player + "120,"), std::string::npos) << "a sample at the end of the run";
        EXPECT_NE(Read(out / "purchases.csv").find(std::string(player) + "0,arena,build Dart on plot 0,1000"), std::string::npos)
            << "the starting coins buy the first arena at once";
    }
    EXPECT_EQ(Read(out / "balance.svg").rfind("<svg", 0), 0u);
    EXPECT_NE(Read(out / "summary.txt").find("arena-saver"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out / ".cheapest.part")) << "the players' hand-over files are removed";
}

}  // namespace
}  // namespace Korvath
