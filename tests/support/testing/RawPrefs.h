// Rows of a preference file written as another program (or a damaged disk)
// could leave them: any type code, any SQL value, behind the store's back.
// Only for a file no store has open.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Korvath::Testing {

// sqlValue is an SQL literal: 5, 5.5, '12,5', NULL, x'00ff'.
inline void PutRawRow(const std::filesystem::path& file, std::string_view key, int typeCode, std::string_view sqlValue) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
    const std::string sql = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('" + std::string(key) + "', " +
                            std::to_string(typeCode) + ", " + std::string(sqlValue) + ")";
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error(sql + ": " + message);
}

inline void DeleteRawRow(const std::filesystem::path& file, std::string_view key) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
    const std::string sql = "DELETE FROM prefs WHERE key = '" + std::string(key) + "'";
    (void)sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace Korvath::Testing
