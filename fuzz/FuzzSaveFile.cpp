// The preference file as the game reads it at start: either raw bytes standing
// for prefs.sqlite, or rows of our table written as any program could leave them
// (any key of the game's, any type code, a text, a whole or decimal number, a
// blob or nothing). The file is opened the way the game opens it (set aside,
// kept in memory, or refused as unreadable) and the saved game is loaded and
// repaired. Oracles: nothing but the store's own refusal escapes; what the
// repair leaves passes every check (a second load finds nothing to repair);
// the school fits the shipped tables; every damaged text is kept beside its key;
// the away mark left gives a time away between none and the cap, whatever the clock.
//
// Rows input: records of [key][type code][value kind][length][bytes...].
#include "FuzzTables.h"

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "framework/setting/SettingManager.h"
#include "game/save/AwayClock.h"
#include "game/save/SaveRepair.h"
#include "game/save/SchoolInfoCheck.h"
#include "game/save/SettingExtension.h"
#include "game/save/SettingHelper.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

using namespace Korvath;
namespace fs = std::filesystem;

namespace {

constexpr const char* kKeys[] = {
    "GameVersion", "CoinCount", "CoinCount.LastGood", "JadeCoin", "JadeCoin.LastGood", "Reputation", "Reputation.LastGood",
    "SchoolInfo_1", "SchoolInfo_1.LastGood", "AwayClock", "Setting.MusicMuted", "Setting.SoundMuted", "Setting.UISoundMuted",
    "Setting.Vibrate", "Setting.MusicVolume", "Setting.SoundVolume", "Setting.UISoundVolume", "Setting.Language",
    "CoinCount.Damaged", "SchoolInfo_1.Damaged"};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

const fs::path& Folder() {
    static const fs::path folder = [] {
        // In memory where the system has it: every input is a file or two.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "korvath-fuzz-save-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

void Clear() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec)) fs::remove_all(entry.path(), ec);
}

// Writes the rows the input describes into a fresh prefs.sqlite.
void WriteRows(const std::uint8_t* data, std::size_t size) {
    sqlite3* db = nullptr;
    if (sqlite3_open((Folder() / Engine::SqlitePreferenceStore::FileName).c_str(), &db) != SQLITE_OK) std::abort();
    sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
    std::size_t at = 0;
    while (at + 4 <= size) {
        const char* key = kKeys[data[at] % kKeyCount];
        const int type = data[at + 1] < 200 ? data[at + 1] % 4 : data[at + 1];
        const int kind = data[at + 2] % 5;
        const std::size_t length = std::min<std::size_t>(data[at + 3], size - at - 4);
        const auto* bytes = data + at + 4;
        at += 4 + length;
        sqlite3_bind_text(insert, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, type);
        switch (kind) {
            case 0: sqlite3_bind_text(insert, 3, reinterpret_cast<const char*>(bytes), static_cast<int>(length), SQLITE_TRANSIENT); break;
            case 1: {
                std::int64_t v = 0;
                std::memcpy(&v, bytes, std::min<std::size_t>(length, sizeof v));
                sqlite3_bind_int64(insert, 3, v);
                break;
            }
            case 2: {
                double v = 0;
                std::memcpy(&v, bytes, std::min<std::size_t>(length, sizeof v));
                sqlite3_bind_double(insert, 3, v);
                break;
            }
            case 3: sqlite3_bind_null(insert, 3); break;
            default: sqlite3_bind_blob(insert, 3, bytes, static_cast<int>(length), SQLITE_TRANSIENT); break;
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The store as the game opens it: unreadable files are kept and played over in memory.
std::unique_ptr<Engine::SqlitePreferenceStore> OpenAsTheGameDoes() {
    try {
        return Engine::SqlitePreferenceStore::Open(Folder());
    } catch (const Engine::PreferenceStoreError& e) {
        return Engine::SqlitePreferenceStore::OpenInMemory(Folder(), Engine::StoreFailure::Damaged, false);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every damaged input is reported; printing each would be most of the run.
    static const bool quiet = (Engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    static const Fuzz::ShippedTables tables;
    Clear();
    constexpr char kHeader[] = "SQLite format 3";
    if (size >= sizeof kHeader && std::memcmp(data, kHeader, sizeof kHeader) == 0) {
        std::ofstream(Folder() / Engine::SqlitePreferenceStore::FileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    } else {
        WriteRows(data, size);
    }
    const auto store = OpenAsTheGameDoes();
    SettingHelper helper(*store);
    Framework::SettingManager settings;
    settings.SetBackend(&helper);
    if (!SaveRepair::HasSavedGame(settings, 1)) return 0;
    std::vector<std::optional<Engine::StoredValue>> before;
    for (const char* key : kKeys) before.push_back(store->Inspect(key));
    SavedGame saved;
    try {
        saved = SaveRepair::Load(settings, tables.Get(), 1);
    } catch (const Engine::PreferenceStoreError&) {
        return 0;  // a file SQLite finds damaged only on a later read: refused, not a finding
    }
    if (auto damage = SchoolInfoCheck::FindDamage(saved.school, tables.Get()))
        Fuzz::Finding("the repaired school does not fit the tables: " + *damage);
    for (const SaveDamage& damage : saved.damages) {
        const auto key = std::find(std::begin(kKeys), std::end(kKeys), damage.key);
        if (key == std::end(kKeys)) continue;
        const auto& was = before[static_cast<std::size_t>(key - std::begin(kKeys))];
        if (!was || was->text.empty()) continue;  // nothing to keep
        if (store->GetString(SettingExtension::DamagedKey(damage.key)) != was->text)
            Fuzz::Finding("the damaged value of '" + damage.key + "' was not kept: " + damage.reason);
    }
    // The away mark as the catch-up reads it: any stored mark, against now and the int64 ends.
    if (const auto mark = AwayMark::FromText(settings.GetString(AwayClock::Key))) {
        for (const std::int64_t wall : {std::numeric_limits<std::int64_t>::min(), std::int64_t{0}, std::numeric_limits<std::int64_t>::max()}) {
            const double away = AwayClock::SecondsAway(mark, AwayMark{wall, mark->bootId, mark->bootSeconds});
            if (!(away >= 0 && away <= AwayClock::CapSeconds)) Fuzz::Finding("time away outside 0 to the cap");
        }
        const double away = AwayClock::SecondsAway(mark, AwayMark::Now());
        if (!(away >= 0 && away <= AwayClock::CapSeconds)) Fuzz::Finding("time away outside 0 to the cap");
    }
    const double coins = SettingExtension::GetCoinCount(settings);
    if (!std::isfinite(coins) || coins < 0) Fuzz::Finding("the repaired coins are not a usable amount");
    if (saved.newerVersion) return 0;
    // What the repair left must pass the same checks.
    SettingHelper again(*store);
    Framework::SettingManager reread;
    reread.SetBackend(&again);
    const SavedGame second = SaveRepair::Load(reread, tables.Get(), 1);
    if (!second.damages.empty())
        Fuzz::Finding("a repaired save is damaged again: " + second.damages[0].key + " (" + second.damages[0].reason + ")");
    return 0;
}
