// What a data folder's preference file holds, for tests that compare two saves:
// every row in key order as "key type value" lines, all but the away mark, which
// records the wall clock when the run ended.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Korvath::Testing {

[[nodiscard]] inline std::vector<std::string> SavedRows(const std::filesystem::path& file) {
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

}  // namespace Korvath::Testing
