// The desktop preference store: one SQLite file (WAL, synchronous=NORMAL), one row
// per key (key, type, value). Every Set and Delete is its own committed transaction
// before it returns, so a kill at any moment keeps every write that had returned;
// a power cut may lose the last of them, except a Batch committed with Sync::Full,
// which is synced to the disk before it returns. Save() only checkpoints the WAL
// into the main file. A Batch is one transaction.
//
// A file that cannot be opened, is not a database or fails its integrity check is
// never replaced: Open throws PreferenceStoreError naming the path and leaves the
// file as it was, for the caller to report. Failed reads and writes after a good
// open throw the same error (a lost write must not look like a saved one).
#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Korvath::Engine {

class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* FileName = "prefs.sqlite";

    // $XDG_DATA_HOME/korvath, else ~/.local/share/korvath (--data-dir replaces it).
    [[nodiscard]] static std::filesystem::path DefaultDirectory();
    // Opens or creates <directory>/prefs.sqlite, creating the directory if needed.
    [[nodiscard]] static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& directory);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    [[nodiscard]] bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0) const override;
    void SetFloat(std::string_view key, float value) override;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    [[nodiscard]] std::optional<Value> GetValue(std::string_view key) const override;
    void Save() override;
    // One transaction: an exception thrown by writes rolls it back and is rethrown.
    void Batch(const std::function<void()>& writes, Sync sync = Sync::Normal) override;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_Path; }

private:
    enum class ValueType { Int = 0, Float = 1, String = 2 };

    SqlitePreferenceStore(std::filesystem::path path, sqlite3* db);
    [[noreturn]] void Fail(std::string_view what) const;
    // What went wrong with what, from the connection's last error.
    [[nodiscard]] PreferenceStoreError Error(std::string_view what) const;
    // Runs sql; false (with the error left for Fail to read) when it fails.
    [[nodiscard]] bool Exec(const char* sql) const;
    void Prepare(sqlite3_stmt*& statement, const char* sql);
    // Steps a bound statement positioned on the key's row; true when the row exists
    // with the wanted type.
    [[nodiscard]] bool SelectTyped(std::string_view key, ValueType type) const;
    void Upsert(std::string_view key, ValueType type, const std::function<void(sqlite3_stmt*)>& bindValue);
    void Execute(sqlite3_stmt* statement) const;

    std::filesystem::path m_Path;
    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Select = nullptr;
    sqlite3_stmt* m_Upsert = nullptr;
    sqlite3_stmt* m_Delete = nullptr;
    sqlite3_stmt* m_DeleteAll = nullptr;
    int m_BatchDepth = 0;
    Sync m_BatchSync = Sync::Normal;
};

}  // namespace Korvath::Engine
