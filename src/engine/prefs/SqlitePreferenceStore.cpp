#include "engine/prefs/SqlitePreferenceStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdlib>
#include <system_error>

namespace Korvath::Engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Resets a statement however the caller leaves its scope, so that a prepared
// statement never stays in the middle of a step (that would hold a read lock).
class ResetGuard {
public:
    explicit ResetGuard(sqlite3_stmt* s) : m_Statement(s) {}
    ~ResetGuard() {
        sqlite3_reset(m_Statement);
        sqlite3_clear_bindings(m_Statement);
    }
    ResetGuard(const ResetGuard&) = delete;
    ResetGuard& operator=(const ResetGuard&) = delete;

private:
    sqlite3_stmt* m_Statement;
};

}  // namespace

std::filesystem::path SqlitePreferenceStore::DefaultDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "korvath";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "korvath";
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& directory) {
    const std::filesystem::path path = directory / FileName;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) throw PreferenceStoreError(fmt::format("Cannot create the preference folder '{0}': {1}", directory.string(), ec.message()));

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw PreferenceStoreError(fmt::format("Cannot open the preference store '{0}': {1}", path.string(), message));
    }
    // From here the store owns the handle; a throw below closes it without touching the file.
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, db));
    auto exec = [&](const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) store->Fail("open");
    };
    sqlite3_busy_timeout(db, 2000);
    // The first statement reads the header: a file that is not a database fails here.
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    {
        sqlite3_stmt* check = nullptr;
        store->Prepare(check, "PRAGMA quick_check");
        std::string verdict;
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(check)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            if (!verdict.empty()) verdict += "; ";
            verdict += text ? text : "";
        }
        sqlite3_finalize(check);
        if (step != SQLITE_DONE) store->Fail("check");
        if (verdict != "ok")
            throw PreferenceStoreError(fmt::format("The preference store '{0}' is damaged: {1}", path.string(), verdict));
    }
    exec(kSchema);
    store->Prepare(store->m_Select, "SELECT type, value FROM prefs WHERE key = ?1");
    store->Prepare(store->m_Upsert,
                   "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    store->Prepare(store->m_Delete, "DELETE FROM prefs WHERE key = ?1");
    store->Prepare(store->m_DeleteAll, "DELETE FROM prefs");
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, sqlite3* db) : m_Path(std::move(path)), m_Db(db) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    for (sqlite3_stmt* s : {m_Select, m_Upsert, m_Delete, m_DeleteAll}) sqlite3_finalize(s);
    sqlite3_close(m_Db);
}

void SqlitePreferenceStore::Fail(std::string_view what) const { throw Error(what); }

PreferenceStoreError SqlitePreferenceStore::Error(std::string_view what) const {
    const int code = sqlite3_extended_errcode(m_Db);
    const StoreFailure failure = (code & 0xff) == SQLITE_FULL       ? StoreFailure::DiskFull
                                 : (code & 0xff) == SQLITE_READONLY ? StoreFailure::ReadOnly
                                                                    : StoreFailure::Unwritable;
    return PreferenceStoreError(
        fmt::format("Preference store '{0}' failed to {1}: {2}", m_Path.string(), what, sqlite3_errmsg(m_Db)), failure);
}

bool SqlitePreferenceStore::Exec(const char* sql) const {
    return sqlite3_exec(m_Db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqlitePreferenceStore::Prepare(sqlite3_stmt*& statement, const char* sql) {
    if (sqlite3_prepare_v3(m_Db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) Fail("prepare");
}

void SqlitePreferenceStore::Execute(sqlite3_stmt* statement) const {
    const ResetGuard reset(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) Fail("write");
}

bool SqlitePreferenceStore::SelectTyped(std::string_view key, ValueType type) const {
    sqlite3_bind_text(m_Select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(m_Select);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) Fail("read");
    return sqlite3_column_int(m_Select, 0) == static_cast<int>(type);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    const ResetGuard reset(m_Select);
    sqlite3_bind_text(m_Select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(m_Select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("read");
    return rc == SQLITE_ROW;
}

void SqlitePreferenceStore::Upsert(std::string_view key, ValueType type, const std::function<void(sqlite3_stmt*)>& bindValue) {
    sqlite3_bind_text(m_Upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(m_Upsert, 2, static_cast<int>(type));
    bindValue(m_Upsert);
    Execute(m_Upsert);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    sqlite3_bind_text(m_Delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Execute(m_Delete);
}

void SqlitePreferenceStore::DeleteAll() { Execute(m_DeleteAll); }

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const ResetGuard reset(m_Select);
    return SelectTyped(key, ValueType::Int) ? sqlite3_column_int(m_Select, 1) : defaultValue;
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
    Upsert(key, ValueType::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const ResetGuard reset(m_Select);
    return SelectTyped(key, ValueType::Float) ? static_cast<float>(sqlite3_column_double(m_Select, 1)) : defaultValue;
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    // float → double is exact, so the value reads back bit for bit.
    Upsert(key, ValueType::Float, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const ResetGuard reset(m_Select);
    if (!SelectTyped(key, ValueType::String)) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Select, 1));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_Select, 1))) : std::string();
}

std::optional<PreferenceStore::Value> SqlitePreferenceStore::GetValue(std::string_view key) const {
    const ResetGuard reset(m_Select);
    sqlite3_bind_text(m_Select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(m_Select);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) Fail("read");
    switch (static_cast<ValueType>(sqlite3_column_int(m_Select, 0))) {
    case ValueType::Int: return sqlite3_column_int(m_Select, 1);
    case ValueType::Float: return static_cast<float>(sqlite3_column_double(m_Select, 1));
    case ValueType::String: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Select, 1));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_Select, 1))) : std::string();
    }
    }
    return std::nullopt;  // a type this build does not know reads as absent, as the typed getters do
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    Upsert(key, ValueType::String, [value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

void SqlitePreferenceStore::Save() {
    const int rc = sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) Fail("checkpoint");
}

void SqlitePreferenceStore::Batch(const std::function<void()>& writes, Sync sync) {
    if (m_BatchDepth > 0) {
        if (sync == Sync::Full) m_BatchSync = Sync::Full;
        writes();
        return;
    }
    // The sync level cannot change inside a transaction: it is raised before
    // BEGIN, and a full-sync batch that joins a routine one late is synced by a
    // checkpoint after the commit instead. Either way the next batch starts routine.
    m_BatchSync = sync;
    struct SyncReset {
        SqlitePreferenceStore& store;
        bool raised;
        ~SyncReset() {
            if (raised) (void)store.Exec("PRAGMA synchronous=NORMAL");
            store.m_BatchSync = Sync::Normal;
        }
    } syncReset{*this, sync == Sync::Full};
    if (syncReset.raised && !Exec("PRAGMA synchronous=FULL")) Fail("ask for a full sync");
    if (!Exec("BEGIN IMMEDIATE")) Fail("begin a batch");
    ++m_BatchDepth;
    try {
        writes();
    } catch (...) {
        --m_BatchDepth;
        (void)Exec("ROLLBACK");
        throw;
    }
    --m_BatchDepth;
    if (!Exec("COMMIT")) {
        // Read before ROLLBACK replaces the cause with its own complaint.
        const PreferenceStoreError error = Error("commit a batch");
        (void)Exec("ROLLBACK");
        throw error;
    }
    if (m_BatchSync == Sync::Full && !syncReset.raised &&
        sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK)
        Fail("sync a batch to the disk");
}

}  // namespace Korvath::Engine
