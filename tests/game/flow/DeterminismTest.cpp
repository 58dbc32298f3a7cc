// The same recorded session played twice with the same seed leaves the same
// save, value for value: the game's randomness comes from the seed alone, so a
// player's recording reproduces what they saw. Two minutes of play are long
// enough that another seed leaves other coins.
#include "testing/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every row of the preference file, in key order, as "key type value" lines;
// all but the away mark, which records the wall clock when the run ended.
std::vector<std::string> SavedRows(const fs::path& file) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        ADD_FAILURE() << "cannot open " << file;
        return rows;
    }
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs WHERE key <> 'AwayClock' ORDER BY key", -1, &select, nullptr);
    while (select != nullptr && sqlite3_step(select) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < 3; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, c));
            row += (c ? " " : "") + std::string(text ? text : "");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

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
        saves.push_back(SavedRows(dir / "prefs.sqlite"));
    }
    ASSERT_FALSE(saves[0].empty());
    EXPECT_EQ(saves[0], saves[1]);
}

}  // namespace
