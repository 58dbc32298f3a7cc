#include "game/save/SaveRepair.h"

#include "engine/core/Log.h"
#include "game/entry/Constant.h"
#include "game/save/SchoolInfoCheck.h"
#include "game/save/SchoolInfoJson.h"
#include "game/save/SettingExtension.h"
#include "game/util/Utilities.h"

#include <fmt/format.h>

namespace Korvath::SaveRepair {
namespace {

using Engine::Log;

// Why text is not a usable school, or nothing when it is one.
std::optional<std::string> SchoolDamage(const std::string& text, const Framework::DataTableManager& tables,
                                        SchoolInfo* out) {
    if (text.empty()) return std::string("it is empty");
    auto read = SchoolInfoJson::Read(text);
    if (auto* error = std::get_if<std::string>(&read)) return std::move(*error);
    auto damage = SchoolInfoCheck::FindDamage(std::get<SchoolInfo>(read), tables);
    if (!damage && out) *out = std::get<SchoolInfo>(std::move(read));
    return damage;
}

// kept: whether the damaged text was kept under its ".Damaged" key (an empty one is not).
void Report(std::vector<SaveDamage>& damages, std::string key, std::string reason, bool kept, bool restored) {
    const std::string keptAs = kept ? fmt::format("it is kept as '{0}' and ", SettingExtension::DamagedKey(key)) : "";
    Log::Error("Saved value '{0}' is damaged ({1}); {2}{3}.", key, reason, keptAs,
               restored ? "its last good copy was restored" : "there is no good copy, so it starts over");
    damages.push_back({std::move(key), std::move(reason), restored});
}

// Why text is not a usable amount, or nothing when it is one.
std::optional<std::string> AmountDamage(const std::string& text) {
    const auto amount = Utilities::ParseAmount(text);
    if (!amount) return "'" + text + "' is not a number";
    if (*amount < 0) return "'" + text + "' is negative";
    return std::nullopt;
}

void RepairAmount(Framework::SettingManager& settings, std::string_view key, std::vector<SaveDamage>& damages) {
    if (!settings.HasSetting(key)) return;
    const std::string text = settings.GetString(key);
    const auto damage = AmountDamage(text);
    if (!damage) return;
    settings.SetString(SettingExtension::DamagedKey(key), text);
    const std::string lastGood = settings.GetString(SettingExtension::LastGoodKey(key));
    const bool restored = !lastGood.empty() && !AmountDamage(lastGood);
    settings.SetString(key, restored ? lastGood : "0");
    Report(damages, std::string(key), *damage, true, restored);
}

SchoolInfo RepairSchool(Framework::SettingManager& settings, const Framework::DataTableManager& tables, int mapId,
                        std::vector<SaveDamage>& damages) {
    const std::string key = SettingExtension::SchoolInfoKey(mapId);
    const std::string text = settings.GetString(key);
    SchoolInfo school;
    const auto damage = SchoolDamage(text, tables, &school);
    if (!damage) return school;
    // An empty text has nothing worth keeping, and must not hide an earlier damaged one.
    if (!text.empty()) settings.SetString(SettingExtension::DamagedKey(key), text);
    const std::string lastGood = settings.GetString(SettingExtension::LastGoodKey(key));
    const bool restored = !SchoolDamage(lastGood, tables, &school);
    if (!restored) school = SchoolInfo::Create(mapId);
    // Written directly: the damaged text must not become the last good copy.
    settings.SetString(key, restored ? lastGood : SchoolInfoJson::Write(school));
    Report(damages, key, *damage, !text.empty(), restored);
    return school;
}

}  // namespace

bool HasSavedGame(const Framework::SettingManager& settings, int mapId) {
    return SettingExtension::GetGameVersion(settings) != 0 || settings.HasSetting(SettingExtension::SchoolInfoKey(mapId));
}

SavedGame Load(Framework::SettingManager& settings, const Framework::DataTableManager& tables, int mapId) {
    SavedGame game;
    settings.Batch([&] {
        if (SettingExtension::GetGameVersion(settings) == 0) {
            // A lost version number must not turn a saved school into a first start.
            SettingExtension::SetGameVersion(settings, Constant::Configs::GameVersion);
            Log::Error("Saved value '{0}' is missing though a school is saved; it is set to {1}.",
                       SettingExtension::kGameVersion, Constant::Configs::GameVersion);
            game.damages.push_back({std::string(SettingExtension::kGameVersion), "it is missing though a school is saved", true});
        }
        for (const auto key : {SettingExtension::kCoinCount, SettingExtension::kJadeCoin, SettingExtension::kReputation})
            RepairAmount(settings, key, game.damages);
        game.school = RepairSchool(settings, tables, mapId, game.damages);
    });
    return game;
}

}  // namespace Korvath::SaveRepair
