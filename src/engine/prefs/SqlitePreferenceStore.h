// The desktop preference store: one SQLite file (WAL, synchronous=NORMAL), one row
// per key (key, type, value). Every Set and Delete is its own committed transaction
// before it returns, so a kill at any moment keeps every write that had returned;
// a power cut may lose the last of them, except a Batch committed with Sync::Full,
// which is synced to the disk before it returns. Save() only checkpoints the WAL
// into the main file. A Batch is one transaction.
//
// A file that cannot be opened, is not a database or fails its integrity check is
// never replaced: Open throws PreferenceStoreError naming the path and leaves the
// file as it was, for the caller to report. A file that holds nothing of ours (no
// bytes, or a database without our table) is renamed aside with a time stamp and a
// new one made; KeptAside() names where it went. Failed reads and writes after a
// good open throw the same error (a lost write must not look like a saved one).
//
// A small disk: the write-ahead log is folded back into the file after every
// synced batch and whenever it passes a few pages, and cut back to size, so it
// never grows a page per commit. A small reserve file made at open is given up
// the first time the disk is full; after any refused write the next one first
// checkpoints the log, so that a retry can land where the first one could not.
//
// Where the file cannot be written at all (a full disk, a read-only folder, or a
// save the game must not touch), the store holds a copy in memory: every write
// lands there and is lost at exit, and KeptInMemory() says why.
#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Korvath::Engine {

class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* FileName = "prefs.sqlite";

    // $XDG_DATA_HOME/korvath when that is an absolute path, else
    // ~/.local/share/korvath (--data-dir replaces it).
    [[nodiscard]] static std::filesystem::path DefaultDirectory();
    static constexpr const char* ReserveFileName = "prefs.reserve";
    static constexpr std::uintmax_t ReserveBytes = 64 * 1024;

    // Opens or creates <directory>/prefs.sqlite, creating the directory if needed.
    [[nodiscard]] static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& directory);
    // A store in memory for reason, holding a copy of <directory>/prefs.sqlite when
    // that file reads (without writing anything beside it), else nothing. Throws
    // PreferenceStoreError when the file is there but does not read.
    [[nodiscard]] static std::unique_ptr<SqlitePreferenceStore> OpenInMemory(const std::filesystem::path& directory,
                                                                             StoreFailure reason, bool copyFile = true);
    // Why the file cannot be written now, as the player is told: DiskFull,
    // ReadOnly or Unwritable, from the folder itself and the error code.
    [[nodiscard]] static StoreFailure Diagnose(const std::filesystem::path& directory, StoreFailure reported);
    // Where a file is renamed to when it is set aside: <file>.<YYYYmmdd-HHMMSS>.aside.
    [[nodiscard]] static std::filesystem::path AsidePath(const std::filesystem::path& file);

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
    [[nodiscard]] std::optional<StoredValue> Inspect(std::string_view key) const override;
    void KeepInMemory(StoreFailure reason) override;
    [[nodiscard]] std::optional<StoreFailure> KeptInMemory() const override { return m_KeptInMemory; }
    // Sets the file (and its log) aside under a time-stamped name and saves what
    // memory holds into a new file, which every later write goes to. Returns where
    // the old file went. Throws PreferenceStoreError when the new file cannot be made.
    std::filesystem::path StartOver();
    // One transaction: an exception thrown by writes rolls it back and is rethrown.
    void Batch(const std::function<void()>& writes, Sync sync = Sync::Normal) override;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_Path; }
    // Where a file that held nothing of ours was moved at open; empty when none was.
    [[nodiscard]] const std::filesystem::path& KeptAside() const { return m_KeptAside; }

private:
    enum class ValueType { Int = 0, Float = 1, String = 2 };

    SqlitePreferenceStore(std::filesystem::path path, sqlite3* db);
    // Opens the file at m_Path into m_Db: checks it, sets aside a file with nothing
    // of ours, makes the table and the statements.
    void OpenFile();
    void PrepareStatements();
    void FinalizeStatements();
    // Replaces the connection with a fresh one in memory holding a copy of the current database.
    void MoveToMemory();
    // Before a write that follows a refused one: give up the reserve, fold the log back.
    void MakeRoom();
    // After an error of a write: the next write makes room first.
    [[noreturn]] void FailWrite(std::string_view what);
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
    void Execute(sqlite3_stmt* statement);

    std::filesystem::path m_Path;
    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Select = nullptr;
    sqlite3_stmt* m_Upsert = nullptr;
    sqlite3_stmt* m_Delete = nullptr;
    sqlite3_stmt* m_DeleteAll = nullptr;
    int m_BatchDepth = 0;
    Sync m_BatchSync = Sync::Normal;
    std::optional<StoreFailure> m_KeptInMemory;
    std::filesystem::path m_KeptAside;
    bool m_WriteRefused = false;
};

}  // namespace Korvath::Engine
