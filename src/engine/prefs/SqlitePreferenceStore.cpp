#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

namespace Korvath::Engine {
namespace {

// The value column has no declared type, so SQLite keeps an integer, a real or a text as it was
// bound; the type column says which getter may read it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Resets a statement however the caller leaves its scope, so that a prepared
// statement never stays in the middle of a step (that would hold a read lock).
class ResetGuard {
public:
    explicit ResetGuard(sqlite3_stmt* s) : m_Statement(s) {}
    ~ResetGuard() {
        sqlite3_reset(m_Statement);
        // A reset alone keeps the bindings, and with them SQLite's copies of the last key and
        // value.
        sqlite3_clear_bindings(m_Statement);
    }
    ResetGuard(const ResetGuard&) = delete;
    ResetGuard& operator=(const ResetGuard&) = delete;

private:
    sqlite3_stmt* m_Statement;
};

}  // namespace

std::filesystem::path SqlitePreferenceStore::DefaultDirectory() {
    // The base directory rules: a relative $XDG_DATA_HOME is invalid and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "korvath";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "korvath";
}

namespace {

// A log longer than this many pages is folded back after the commit that passes it.
constexpr int kAutoCheckpointPages = 32;
// What is left of the log file after a checkpoint, at most.
constexpr int kLogBytesKept = 64 * 1024;

std::uintmax_t SizeOr(const std::filesystem::path& file, std::uintmax_t none) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? none : size;
}

std::filesystem::path Sibling(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// Makes (or keeps) the reserve that a full disk gives up; a disk without room for it just has none.
void MakeReserve(const std::filesystem::path& folder) {
    const std::filesystem::path reserve = folder / SqlitePreferenceStore::ReserveFileName;
    if (SizeOr(reserve, 0) >= SqlitePreferenceStore::ReserveBytes) return;
    const int fd = ::open(reserve.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const bool made = ::posix_fallocate(fd, 0, static_cast<off_t>(SqlitePreferenceStore::ReserveBytes)) == 0;
    ::close(fd);
    std::error_code ec;
    if (!made) std::filesystem::remove(reserve, ec);
}

bool CopyDatabase(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) return false;
    const int step = sqlite3_backup_step(backup, -1);
    return sqlite3_backup_finish(backup) == SQLITE_OK && step == SQLITE_DONE;
}

// "ok", or what the integrity check found; nothing when the check itself could not run.
std::optional<std::string> QuickCheck(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return std::nullopt;
    std::string verdict;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(check)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (!verdict.empty()) verdict += "; ";
        verdict += text ? text : "";
    }
    sqlite3_finalize(check);
    if (step != SQLITE_DONE) return std::nullopt;
    return verdict;
}

// How many tables the database holds, and whether ours is one of them; nothing when it does not read.
std::optional<std::pair<int, bool>> Tables(sqlite3* db) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*), sum(name = 'prefs') FROM sqlite_master WHERE type = 'table'", -1, &query,
                           nullptr) != SQLITE_OK)
        return std::nullopt;
    std::optional<std::pair<int, bool>> tables;
    if (sqlite3_step(query) == SQLITE_ROW) tables = std::pair{sqlite3_column_int(query, 0), sqlite3_column_int(query, 1) > 0};
    sqlite3_finalize(query);
    return tables;
}

// Renames file and its log files aside; the new name of the file.
std::filesystem::path SetAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = SqlitePreferenceStore::AsidePath(file);
    std::filesystem::rename(file, aside);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ec;
        if (std::filesystem::exists(Sibling(file, suffix), ec)) std::filesystem::rename(Sibling(file, suffix), Sibling(aside, suffix), ec);
    }
    return aside;
}

}  // namespace

std::filesystem::path SqlitePreferenceStore::AsidePath(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path aside = file.string() + "." + stamp + ".aside";
    // Two set asides within a second keep both.
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = fmt::format("{0}.{1}-{2}.aside", file.string(), stamp, n);
    return aside;
}

StoreFailure SqlitePreferenceStore::Diagnose(const std::filesystem::path& directory, StoreFailure reported) {
    if (reported == StoreFailure::Damaged || reported == StoreFailure::NewerVersion) return reported;
    std::filesystem::path folder = directory;
    // The folder may not exist yet: its nearest existing parent tells.
    std::error_code ec;
    while (!folder.empty() && !std::filesystem::exists(folder, ec) && folder.has_parent_path() && folder.parent_path() != folder)
        folder = folder.parent_path();
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) == 0) {
        if ((disk.f_flag & ST_RDONLY) != 0) return StoreFailure::ReadOnly;
        if (static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize < 2 * ReserveBytes) return StoreFailure::DiskFull;
    }
    if (::access(folder.c_str(), W_OK) != 0 && errno != ENOENT) return StoreFailure::ReadOnly;
    const std::filesystem::path file = directory / FileName;
    if (std::filesystem::exists(file, ec) && ::access(file.c_str(), W_OK) != 0) return StoreFailure::ReadOnly;
    return reported;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& directory) {
    const std::filesystem::path path = directory / FileName;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec)
        throw PreferenceStoreError(fmt::format("Cannot create the preference folder '{0}': {1}", directory.string(), ec.message()),
                                   Diagnose(directory, StoreFailure::Unwritable));
    // A file this process cannot write would be opened read-only, and SQLite would
    // make its -shm read-only too: the next session could not write either.
    if (std::filesystem::exists(path, ec) && ::access(path.c_str(), W_OK) != 0)
        throw PreferenceStoreError(fmt::format("The preference store '{0}' cannot be written: {1}", path.string(), std::strerror(errno)),
                                   StoreFailure::ReadOnly);
    // What a failed open made must not stay: an empty file would be set aside as
    // a stranger at the next start, a -shm left behind could be read-only.
    std::vector<std::filesystem::path> made;
    for (const char* suffix : {"", "-wal", "-shm"})
        if (!std::filesystem::exists(Sibling(path, suffix), ec)) made.push_back(Sibling(path, suffix));
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, nullptr));
    try {
        store->OpenFile();
    } catch (const PreferenceStoreError&) {
        store.reset();
        for (const auto& file : made)
            if (SizeOr(file, 1) == 0 || file.string().ends_with("-shm")) std::filesystem::remove(file, ec);
        throw;
    }
    MakeReserve(directory);
    return store;
}

void SqlitePreferenceStore::OpenFile() {
    const std::filesystem::path& path = m_Path;
    // Nothing of ours in no bytes (and no log that could hold them): kept, but not as the store.
    if (SizeOr(path, 1) == 0 && SizeOr(Sibling(path, "-wal"), 0) == 0) {
        m_KeptAside = SetAside(path);
    }
    const bool hadFile = SizeOr(path, 0) > 0;
    const int rc = sqlite3_open_v2(path.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = m_Db ? sqlite3_errmsg(m_Db) : sqlite3_errstr(rc);
        sqlite3_close(m_Db);
        m_Db = nullptr;
        throw PreferenceStoreError(fmt::format("Cannot open the preference store '{0}': {1}", path.string(), message),
                                   Diagnose(path.parent_path(), StoreFailure::Unwritable));
    }
    const auto fail = [&](std::string_view what) {
        PreferenceStoreError error = Error(what);
        throw PreferenceStoreError(error.what(), Diagnose(path.parent_path(), error.Failure()));
    };
    sqlite3_busy_timeout(m_Db, 2000);
    // Nothing is written before the file is known to be ours (switching to WAL
    // rewrites the header). The first statement reads the header: a file that is
    // not a database fails here.
    const auto tables = Tables(m_Db);
    if (!tables) {
        if ((sqlite3_errcode(m_Db) & 0xff) == SQLITE_NOTADB)
            throw PreferenceStoreError(fmt::format("The preference store '{0}' is damaged: {1}", path.string(), sqlite3_errmsg(m_Db)),
                                       StoreFailure::Damaged);
        fail("open");
    }
    const std::optional<std::string> verdict = QuickCheck(m_Db);
    if (!verdict) fail("check");
    if (*verdict != "ok")
        throw PreferenceStoreError(fmt::format("The preference store '{0}' is damaged: {1}", path.string(), *verdict),
                                   StoreFailure::Damaged);
    if (hadFile && !tables->second) {
        // Another program's database, or one emptied outside the game: ours must not go in beside it.
        sqlite3_close(m_Db);
        m_Db = nullptr;
        m_KeptAside = SetAside(path);
        OpenFile();
        return;
    }
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL")) fail("open");
    if (!Exec(fmt::format("PRAGMA wal_autocheckpoint={0}", kAutoCheckpointPages).c_str()) ||
        !Exec(fmt::format("PRAGMA journal_size_limit={0}", kLogBytesKept).c_str()) || !Exec(kSchema))
        fail("open");
    PrepareStatements();
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenInMemory(const std::filesystem::path& directory,
                                                                          StoreFailure reason, bool copyFile) {
    const std::filesystem::path path = directory / FileName;
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, nullptr));
    if (sqlite3_open_v2(":memory:", &store->m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        store->Fail("open in memory");
    std::error_code ec;
    if (copyFile && SizeOr(path, 0) > 0) {
        // Read without leaving anything behind: what of the log files was not there before goes again.
        const bool hadShm = std::filesystem::exists(Sibling(path, "-shm"), ec);
        const bool hadWal = std::filesystem::exists(Sibling(path, "-wal"), ec);
        std::string failure;
        bool copied = false;
        // Read-only first (sees the log); immutable when even that needs a write.
        for (const char* mode : {"ro", "ro&immutable=1"}) {
            sqlite3* file = nullptr;
            const std::string uri = "file:" + path.string() + "?mode=" + mode;
            if (sqlite3_open_v2(uri.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
                const auto verdict = QuickCheck(file);
                if (verdict && *verdict == "ok") copied = CopyDatabase(file, store->m_Db);
                else if (verdict) failure = *verdict;
                if (!copied && failure.empty()) failure = sqlite3_errmsg(file);
            } else {
                failure = file ? sqlite3_errmsg(file) : "cannot open";
            }
            sqlite3_close(file);
            if (copied) break;
        }
        if (!hadShm) std::filesystem::remove(Sibling(path, "-shm"), ec);
        if (!hadWal && SizeOr(Sibling(path, "-wal"), 1) == 0) std::filesystem::remove(Sibling(path, "-wal"), ec);
        if (!copied)
            throw PreferenceStoreError(fmt::format("The preference store '{0}' does not read: {1}", path.string(), failure),
                                       StoreFailure::Damaged);
        const auto tables = Tables(store->m_Db);
        // A copy without our table is an empty store (the file stays as it is).
        if (tables && !tables->second && tables->first > 0) {
            sqlite3_close(store->m_Db);
            store->m_Db = nullptr;
            if (sqlite3_open_v2(":memory:", &store->m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
                store->Fail("open in memory");
        }
    }
    if (!store->Exec(kSchema)) store->Fail("open in memory");
    store->PrepareStatements();
    store->m_KeptInMemory = reason;
    return store;
}

void SqlitePreferenceStore::PrepareStatements() {
    Prepare(m_Select, "SELECT type, value FROM prefs WHERE key = ?1");
    Prepare(m_Upsert,
            "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    Prepare(m_Delete, "DELETE FROM prefs WHERE key = ?1");
    Prepare(m_DeleteAll, "DELETE FROM prefs");
}

void SqlitePreferenceStore::FinalizeStatements() {
    for (sqlite3_stmt** s : {&m_Select, &m_Upsert, &m_Delete, &m_DeleteAll}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

void SqlitePreferenceStore::MoveToMemory() {
    sqlite3* memory = nullptr;
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        !CopyDatabase(m_Db, memory)) {
        sqlite3_close(memory);
        Fail("copy into memory");
    }
    FinalizeStatements();
    sqlite3_close(m_Db);
    m_Db = memory;
    PrepareStatements();
}

void SqlitePreferenceStore::KeepInMemory(StoreFailure reason) {
    // A transaction cannot move between connections.
    assert(m_BatchDepth == 0 && "the store moves into memory between batches");
    if (!m_KeptInMemory) MoveToMemory();
    m_KeptInMemory = reason;
}

std::filesystem::path SqlitePreferenceStore::StartOver() {
    const std::filesystem::path aside = std::filesystem::exists(m_Path) ? SetAside(m_Path) : std::filesystem::path();
    sqlite3* file = nullptr;
    const int rc = sqlite3_open_v2(m_Path.c_str(), &file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK || !CopyDatabase(m_Db, file)) {
        const std::string message = file ? sqlite3_errmsg(file) : sqlite3_errstr(rc);
        sqlite3_close(file);
        throw PreferenceStoreError(fmt::format("Cannot make a new preference store '{0}': {1}", m_Path.string(), message),
                                   Diagnose(m_Path.parent_path(), StoreFailure::Unwritable));
    }
    sqlite3_close(file);
    FinalizeStatements();
    sqlite3_close(m_Db);
    m_Db = nullptr;
    m_KeptInMemory.reset();
    OpenFile();
    MakeReserve(m_Path.parent_path());
    return aside;
}

void SqlitePreferenceStore::Fail(std::string_view what) const { throw Error(what); }

// Describes the most recent failure on the handle, so it must be called before another SQLite call
// replaces that.
PreferenceStoreError SqlitePreferenceStore::Error(std::string_view what) const {
    const int code = sqlite3_extended_errcode(m_Db);
    // The low byte of an extended code is its primary code: 1032 (SQLITE_READONLY_DBMOVED) masks
    // to 8, SQLITE_READONLY, and becomes ReadOnly.
    const StoreFailure failure = (code & 0xff) == SQLITE_FULL       ? StoreFailure::DiskFull
                                 : (code & 0xff) == SQLITE_READONLY ? StoreFailure::ReadOnly
                                                                    : StoreFailure::Unwritable;
    return PreferenceStoreError(
        fmt::format("Preference store '{0}' failed to {1}: {2}", m_Path.string(), what, sqlite3_errmsg(m_Db)), failure);
}

// Returns the outcome instead of throwing, so that Batch can roll back first and the destructor of
// SyncReset can ignore it.
bool SqlitePreferenceStore::Exec(const char* sql) const {
    return sqlite3_exec(m_Db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqlitePreferenceStore::Prepare(sqlite3_stmt*& statement, const char* sql) {
    if (sqlite3_prepare_v3(m_Db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) Fail("prepare");
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, sqlite3* db) : m_Path(std::move(path)), m_Db(db) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    FinalizeStatements();
    sqlite3_close(m_Db);
}

void SqlitePreferenceStore::FailWrite(std::string_view what) {
    m_WriteRefused = true;
    Fail(what);
}

void SqlitePreferenceStore::MakeRoom() {
    if (!m_WriteRefused || m_KeptInMemory) return;
    m_WriteRefused = false;
    std::error_code ec;
    if (std::filesystem::remove(m_Path.parent_path() / ReserveFileName, ec))
        Log::Warning("The disk of '{0}' is full: its reserve was given up to keep saving.", m_Path.string());
    // The log is what grows; folded back and cut, it gives its pages to the retry.
    (void)sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void SqlitePreferenceStore::Execute(sqlite3_stmt* statement) {
    if (m_BatchDepth == 0) MakeRoom();
    const ResetGuard reset(statement);
    if (sqlite3_step(statement) != SQLITE_DONE) FailWrite("write");
}

// On true, m_Select is left standing on the row for the caller to read column 1, so the caller
// must hold a ResetGuard until it has copied the value. A missing key and a key of another type
// both give false.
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

// Binds parameters 1 and 2 and leaves the third to bindValue, which runs before this returns; a
// string_view captured in it therefore need not outlive the call.
void SqlitePreferenceStore::Upsert(std::string_view key, ValueType type, const std::function<void(sqlite3_stmt*)>& bindValue) {
    sqlite3_bind_text(m_Upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(m_Upsert, 2, static_cast<int>(type));
    bindValue(m_Upsert);
    Execute(m_Upsert);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    sqlite3_bind_text(m_Delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // A missing key deletes no row and still ends as a success.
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
    // An empty view may carry a null pointer, which SQLite binds as NULL; such a value reads back
    // as an empty string, not as the default. The size is asked after the text, so it counts the
    // bytes of the UTF-8 form.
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
    if (m_KeptInMemory) return;
    MakeRoom();
    const int rc = sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) FailWrite("checkpoint");
}

std::optional<StoredValue> SqlitePreferenceStore::Inspect(std::string_view key) const {
    const ResetGuard reset(m_Select);
    sqlite3_bind_text(m_Select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(m_Select);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) Fail("read");
    StoredValue value;
    value.typeCode = sqlite3_column_int(m_Select, 0);
    switch (value.typeCode) {
        case static_cast<int>(ValueType::Int): value.type = StoredValue::Type::Int; break;
        case static_cast<int>(ValueType::Float): value.type = StoredValue::Type::Float; break;
        case static_cast<int>(ValueType::String): value.type = StoredValue::Type::String; break;
        default: value.type = StoredValue::Type::Unknown; break;
    }
    // A row written outside the game may hold the wrong column type for its code.
    const int column = sqlite3_column_type(m_Select, 1);
    // NULL (a NaN is stored as one) reads as an empty value of its type.
    const bool fits = column == SQLITE_NULL || value.type == StoredValue::Type::Unknown || (value.type == StoredValue::Type::Int && column == SQLITE_INTEGER) ||
                      (value.type == StoredValue::Type::Float && (column == SQLITE_FLOAT || column == SQLITE_INTEGER)) ||
                      (value.type == StoredValue::Type::String && column == SQLITE_TEXT);
    if (!fits) value.type = StoredValue::Type::Unknown;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Select, 1));
    if (text != nullptr) value.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(m_Select, 1)));
    return value;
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
    MakeRoom();
    struct SyncReset {
        SqlitePreferenceStore& store;
        bool raised;
        ~SyncReset() {
            if (raised) (void)store.Exec("PRAGMA synchronous=NORMAL");
            store.m_BatchSync = Sync::Normal;
        }
    } syncReset{*this, sync == Sync::Full};
    if (syncReset.raised && !Exec("PRAGMA synchronous=FULL")) FailWrite("ask for a full sync");
    if (!Exec("BEGIN IMMEDIATE")) FailWrite("begin a batch");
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
        m_WriteRefused = true;
        throw error;
    }
    if (m_BatchSync != Sync::Full || m_KeptInMemory) return;
    // A purchase folds the log back at once: on a small disk the log, not the
    // file, is what runs out of room. Raised, the commit itself reached the disk;
    // a batch that became a purchase late is synced by this checkpoint.
    const int checkpoint = sqlite3_wal_checkpoint_v2(m_Db, nullptr, syncReset.raised ? SQLITE_CHECKPOINT_PASSIVE : SQLITE_CHECKPOINT_FULL,
                                                     nullptr, nullptr);
    if (checkpoint != SQLITE_OK && !syncReset.raised) FailWrite("sync a batch to the disk");
}

}  // namespace Korvath::Engine
