/*
 * Turns stored texts into amounts, towns and schools, and back again, keeping no state of its own.
 * A read that fails gives a fallback and leaves the store alone. The writes of amounts, towns and
 * schools share one pattern: a batch first saves the old text as the last good copy, then puts the
 * new text in its place.
 */
#include "game/save/SettingExtension.h"

#include "engine/core/Log.h"
#include "game/save/SaveRepair.h"
#include "game/entry/Constant.h"
#include "game/save/SchoolInfoJson.h"
#include "game/util/Utilities.h"

#include <fmt/format.h>

#include <charconv>

namespace Korvath::SettingExtension {
namespace {

using Engine::Log;

// Keeps what the key holds now as the last good copy, if it reads as good.
template <typename IsGood>
void KeepLastGood(Framework::SettingManager& settings, std::string_view key, IsGood&& isGood) {
    // Must run before the new value is written, or it would copy that one. When the present text
    // is empty or does not read, the older copy stays, so a damaged value never replaces a good
    // one.
    if (!settings.HasSetting(key)) return;
    const std::string previous = settings.GetString(key);
    if (!previous.empty() && isGood(previous)) settings.SetString(LastGoodKey(key), previous);
}

}  // namespace

// fmt::runtime moves the check of the pattern to run time: a malformed one throws when the key is
// built.
std::string SchoolInfoKey(int mapId) { return fmt::format(fmt::runtime(kSchoolInfoFormat), mapId); }
std::string LastGoodKey(std::string_view key) { return std::string(key) + std::string(kLastGoodSuffix); }
std::string DamagedKey(std::string_view key) { return std::string(key) + std::string(kDamagedSuffix); }

int GetGameVersion(const Framework::SettingManager& settings) { return settings.GetInt(kGameVersion, 0); }
void SetGameVersion(Framework::SettingManager& settings, int version) { settings.SetInt(kGameVersion, version); }

double GetAmount(const Framework::SettingManager& settings, std::string_view key) {
    const std::string text = settings.GetString(key);
    if (const auto amount = Utilities::ParseAmount(text)) return *amount;
    Log::Error("Saved amount '{0}' is not a number: '{1}'.", key, SaveRepair::Shown(text));
    // The caller cannot tell this 0 from a saved one; only the log shows the difference.
    return 0;
}

void SetAmount(Framework::SettingManager& settings, std::string_view key, double amount) {
    const std::string text = Utilities::FormatAmount(amount);
    settings.Batch([&] {
        KeepLastGood(settings, key, [](const std::string& t) {
            const auto amount = Utilities::ParseAmount(t);
            // An amount below zero is not kept as a good copy, even though it parses.
            return amount && *amount >= 0;
        });
        settings.SetString(key, text);
    });
}

double GetCoinCount(const Framework::SettingManager& settings) { return GetAmount(settings, kCoinCount); }
void SetCoinCount(Framework::SettingManager& settings, double coin) { SetAmount(settings, kCoinCount, coin); }
double GetJadeCoin(const Framework::SettingManager& settings) { return GetAmount(settings, kJadeCoin); }
void SetJadeCoin(Framework::SettingManager& settings, double coin) { SetAmount(settings, kJadeCoin, coin); }
double GetReputation(const Framework::SettingManager& settings) { return GetAmount(settings, kReputation); }
void SetReputation(Framework::SettingManager& settings, double coin) { SetAmount(settings, kReputation, coin); }

std::optional<int> ReadTown(std::string_view text) {
    int town = 0;
    const char* end = text.data() + text.size();
    // from_chars would accept a leading minus, so the first character must be a digit. The empty
    // test comes first because front() needs a character.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const auto [at, error] = std::from_chars(text.data(), end, town);
    // Refuses a number too big for an int and anything after the digits, such as "2a". Leading
    // zeros pass: "02" reads as 2.
    if (error != std::errc() || at != end) return std::nullopt;
    if (town < Constant::Configs::DefaultMapId || town > Constant::Configs::MaxMapId) return std::nullopt;
    return town;
}

int GetCurrentTown(const Framework::SettingManager& settings) {
    if (!settings.HasSetting(kCurrentTown)) return Constant::Configs::DefaultMapId;
    return ReadTown(settings.GetString(kCurrentTown)).value_or(Constant::Configs::DefaultMapId);
}

void SetCurrentTown(Framework::SettingManager& settings, int town) {
    settings.Batch([&] {
        // Moving from town 1 to town 2 leaves "1" in the last good copy.
        KeepLastGood(settings, kCurrentTown, [](const std::string& t) { return ReadTown(t).has_value(); });
        settings.SetString(kCurrentTown, std::to_string(town));
    });
}

std::optional<SchoolInfo> GetSchoolInfo(const Framework::SettingManager& settings, int mapId) {
    const std::string key = SchoolInfoKey(mapId);
    if (!settings.HasSetting(key)) return std::nullopt;
    const std::string text = settings.GetString(key);
    // An empty text is what SetSchoolInfo writes for a forgotten school, so it is no error and is
    // not logged.
    if (text.empty()) return std::nullopt;
    auto read = SchoolInfoJson::Read(text);
    if (const auto* error = std::get_if<std::string>(&read)) {
        Log::Error("Saved school '{0}' is damaged: {1}.", key, *error);
        return std::nullopt;
    }
    // Only the form of the text has been checked here; whether the school fits the tables is for
    // SchoolInfoCheck::FindDamage.
    return std::get<SchoolInfo>(std::move(read));
}

void SetSchoolInfo(Framework::SettingManager& settings, int mapId, const SchoolInfo* info) {
    const std::string key = SchoolInfoKey(mapId);
    const std::string text = info ? SchoolInfoJson::Write(*info) : std::string();
    settings.Batch([&] {
        // Index 0 is the SchoolInfo alternative of Read's result and index 1 the error text, so
        // the order of that variant matters here. Forgetting a school also passes this way, which
        // keeps the school just forgotten as the last good copy.
        KeepLastGood(settings, key, [](const std::string& t) { return SchoolInfoJson::Read(t).index() == 0; });
        settings.SetString(key, text);
    });
}

}  // namespace Korvath::SettingExtension
