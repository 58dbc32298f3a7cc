// The same recorded session played twice with the same seed leaves the same
// save, value for value: the game's randomness comes from the seed alone, so a
// player's recording reproduces what they saw. Two minutes of play are long
// enough that another seed leaves other coins.
#include "testing/SavedRows.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(Determinism, TwoSeededRunsOfOneRecordedSessionLeaveTheSameSave) {
    const Korvath::Testing::TempFolder root("korvath-determinism");
    std::vector<std::vector<std::string>> saves;
    for (const char* run : {"first", "second"}) {
        const fs::path dir = root / run;
        const std::string command = std::string(KORVATH_BINARY_DIR) +
                                    "/korvath --headless --seed 7 --seconds 120 --play " KORVATH_SOURCE_DIR
                                    "/tests/game/fixtures/input/FirstArena.txt --data-dir '" +
                                    dir.string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        saves.push_back(Korvath::Testing::SavedRows(dir / "prefs.sqlite"));
    }
    ASSERT_FALSE(saves[0].empty());
    EXPECT_EQ(saves[0], saves[1]);
}

}  // namespace
