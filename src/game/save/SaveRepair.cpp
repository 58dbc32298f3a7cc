#include "game/save/SaveRepair.h"

#include "engine/core/DecimalText.h"
#include "engine/core/Log.h"
#include "game/entry/Constant.h"
#include "game/save/AwayClock.h"
#include "game/save/SchoolInfoCheck.h"
#include "game/save/SchoolInfoJson.h"
#include "game/save/SettingExtension.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>

namespace Korvath::SaveRepair {
namespace {

using Engine::Log;
using Engine::StoredValue;

constexpr std::size_t kShownBytes = 48;

// Why a stored value is not usable, or nothing when it is.
using Check = std::function<std::optional<std::string>(const StoredValue&)>;

std::string TypeName(const StoredValue& value) {
    switch (value.type) {
        case StoredValue::Type::Int: return "a whole number";
        case StoredValue::Type::Float: return "a decimal number";
        case StoredValue::Type::String: return "a text";
        case StoredValue::Type::Unknown: break;
    }
    // A known code over a value SQLite keeps as another type (a blob, a number for a text).
    if (value.typeCode >= 0 && value.typeCode <= 2) return fmt::format("type code {0} over a value of another type", value.typeCode);
    return fmt::format("type code {0}", value.typeCode);
}

std::optional<std::string> WrongType(const StoredValue& value, StoredValue::Type wanted) {
    if (value.type == wanted) return std::nullopt;
    return fmt::format("it is stored as {0}, not as {1}", TypeName(value), TypeName(StoredValue{wanted, -1, {}}));
}

std::optional<std::string> AmountDamage(const StoredValue& value) {
    if (auto wrong = WrongType(value, StoredValue::Type::String)) return wrong;
    const std::string& text = value.text;
    if (text.empty()) return std::string("it is empty");
    double amount = 0;
    const Engine::DecimalStatus read = Engine::ReadDecimal(text, amount, Engine::DecimalForm::Fixed);
    if (read == Engine::DecimalStatus::OutOfRange) return fmt::format("'{0}' is out of range", Shown(text));
    if (read != Engine::DecimalStatus::Read) return fmt::format("'{0}' is not a number", Shown(text));
    if (!std::isfinite(amount)) return fmt::format("'{0}' is not finite", Shown(text));
    if (amount < 0) return fmt::format("'{0}' is negative", Shown(text));
    return std::nullopt;
}

std::optional<std::string> SchoolDamage(const StoredValue& value, const Framework::DataTableManager& tables, SchoolInfo* out) {
    if (auto wrong = WrongType(value, StoredValue::Type::String)) return wrong;
    if (value.text.empty()) return std::string("it is empty");
    auto read = SchoolInfoJson::Read(value.text);
    if (auto* error = std::get_if<std::string>(&read)) return std::move(*error);
    auto damage = SchoolInfoCheck::FindDamage(std::get<SchoolInfo>(read), tables);
    if (!damage && out) *out = std::get<SchoolInfo>(std::move(read));
    return damage;
}

std::optional<std::string> MarkDamage(const StoredValue& value) {
    if (auto wrong = WrongType(value, StoredValue::Type::String)) return wrong;
    if (value.text.empty()) return std::string("it is empty");
    if (!AwayMark::FromText(value.text)) return fmt::format("'{0}' is not a time mark", Shown(value.text));
    return std::nullopt;
}

std::optional<std::string> FlagDamage(const StoredValue& value) {
    if (auto wrong = WrongType(value, StoredValue::Type::Int)) return wrong;
    if (value.text != "0" && value.text != "1") return fmt::format("'{0}' is neither 0 nor 1", Shown(value.text));
    return std::nullopt;
}

std::optional<std::string> VolumeDamage(const StoredValue& value) {
    if (auto wrong = WrongType(value, StoredValue::Type::Float)) return wrong;
    double volume = 0;
    if (Engine::ReadDecimal(value.text, volume) != Engine::DecimalStatus::Read) return fmt::format("'{0}' is not a number", Shown(value.text));
    if (!std::isfinite(volume)) return fmt::format("'{0}' is not finite", Shown(value.text));
    if (volume < 0 || volume > 1) return fmt::format("'{0}' is out of range (0 to 1)", Shown(value.text));
    return std::nullopt;
}

// A town is damaged when it does not name one of this game's towns, or names
// one without a saved school: playing it would start a school the player never opened.
std::optional<std::string> TownDamage(const StoredValue& value, const Framework::SettingManager& settings) {
    if (auto wrong = WrongType(value, StoredValue::Type::String)) return wrong;
    if (value.text.empty()) return std::string("it is empty");
    const auto town = SettingExtension::ReadTown(value.text);
    if (!town)
        return fmt::format("'{0}' is not a town (1 to {1})", Shown(value.text), Constant::Configs::MaxMapId);
    const std::string school = SettingExtension::SchoolInfoKey(*town);
    if (!settings.HasSetting(school) || settings.GetString(school).empty())
        return fmt::format("town {0} has no saved school '{1}'", *town, school);
    return std::nullopt;
}

// The highest town above first with a saved school, else first.
int LastSavedTown(const Framework::SettingManager& settings, int first) {
    for (int town = Constant::Configs::MaxMapId; town > first; --town) {
        const std::string key = SettingExtension::SchoolInfoKey(town);
        if (settings.HasSetting(key) && !settings.GetString(key).empty()) return town;
    }
    return first;
}

std::optional<std::string> TextDamage(const StoredValue& value) { return WrongType(value, StoredValue::Type::String); }

// keptAs: the key the damaged text was kept under, or empty when there was nothing to keep.
void Report(std::vector<SaveDamage>& damages, std::string key, std::string reason, const std::string& keptAs, bool restored,
            std::string_view reset) {
    const std::string kept = keptAs.empty() ? "" : fmt::format("it is kept as '{0}' and ", keptAs);
    if (restored)
        Log::Error("Saved value '{0}' is damaged ({1}); {2}its last good copy was restored.", key, reason, kept);
    else
        Log::Error("Saved value '{0}' is damaged ({1}); {2}there is no good copy, so {3}.", key, reason, kept, reset);
    damages.push_back({std::move(key), std::move(reason), restored});
}

// Keeps the damaged text beside the key (an empty one has nothing worth keeping,
// and must not hide an earlier damaged one); the key it went under, or empty.
std::string KeepDamaged(Framework::SettingManager& settings, std::string_view key, const StoredValue& value) {
    if (value.text.empty()) return {};
    const std::string damaged = SettingExtension::DamagedKey(key);
    settings.SetString(damaged, value.text);
    return damaged;
}

// The key's last good copy, when there is one that passes check.
std::optional<std::string> LastGood(const Framework::SettingManager& settings, std::string_view key, const Check& check) {
    const auto copy = settings.Inspect(SettingExtension::LastGoodKey(key));
    if (!copy || check(*copy)) return std::nullopt;
    return copy->text;
}

// An amount, or a value without copies: restored from its last good copy (if
// withCopy), else reset by reset().
void RepairValue(Framework::SettingManager& settings, std::string_view key, const Check& check, bool withCopy,
                 const std::function<void()>& reset, std::string_view resetWords, std::vector<SaveDamage>& damages) {
    const auto value = settings.Inspect(key);
    if (!value) return;
    const auto damage = check(*value);
    if (!damage) return;
    const std::string keptAs = KeepDamaged(settings, key, *value);
    const auto good = withCopy ? LastGood(settings, key, check) : std::nullopt;
    if (good) settings.SetString(key, *good);
    else reset();
    Report(damages, std::string(key), *damage, keptAs, good.has_value(), resetWords);
}

SchoolInfo RepairSchool(Framework::SettingManager& settings, const Framework::DataTableManager& tables, int mapId,
                        std::vector<SaveDamage>& damages) {
    const std::string key = SettingExtension::SchoolInfoKey(mapId);
    const StoredValue value = settings.Inspect(key).value_or(StoredValue{StoredValue::Type::String, 2, {}});
    SchoolInfo school;
    const auto damage = SchoolDamage(value, tables, &school);
    if (!damage) return school;
    const std::string keptAs = KeepDamaged(settings, key, value);
    const auto lastGood = settings.Inspect(SettingExtension::LastGoodKey(key));
    const bool restored = lastGood && !SchoolDamage(*lastGood, tables, &school);
    if (!restored) school = SchoolInfo::Create(mapId);
    // Written directly: the damaged text must not become the last good copy.
    settings.SetString(key, restored ? lastGood->text : SchoolInfoJson::Write(school));
    Report(damages, key, *damage, keptAs, restored, "the school starts over");
    return school;
}

// A version that is not a whole number above 0 is damaged.
void RepairVersion(Framework::SettingManager& settings, std::vector<SaveDamage>& damages) {
    const std::string key(SettingExtension::kGameVersion);
    const auto value = settings.Inspect(key);
    if (!value) {
        // A lost version number must not turn a saved school into a first start.
        SettingExtension::SetGameVersion(settings, Constant::Configs::GameVersion);
        Log::Error("Saved value '{0}' is missing though a school is saved; it is set to {1}.", key, Constant::Configs::GameVersion);
        damages.push_back({key, "it is missing though a school is saved", true});
        return;
    }
    std::optional<std::string> damage = WrongType(*value, StoredValue::Type::Int);
    if (!damage && SettingExtension::GetGameVersion(settings) <= 0) damage = fmt::format("'{0}' is out of range", Shown(value->text));
    if (!damage) return;
    const std::string keptAs = KeepDamaged(settings, key, *value);
    SettingExtension::SetGameVersion(settings, Constant::Configs::GameVersion);
    Report(damages, key, *damage, keptAs, false, fmt::format("it is set to {0}", Constant::Configs::GameVersion));
}

}  // namespace

std::string Shown(std::string_view text) {
    if (text.size() <= kShownBytes) return std::string(text);
    std::size_t cut = kShownBytes;
    // Not inside a character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("{0}… ({1} bytes)", text.substr(0, cut), text.size());
}

bool HasSavedGame(const Framework::SettingManager& settings, int mapId) {
    return settings.HasSetting(SettingExtension::kGameVersion) || settings.HasSetting(SettingExtension::SchoolInfoKey(mapId)) ||
           settings.HasSetting(SettingExtension::kCoinCount);
}

SavedGame Load(Framework::SettingManager& settings, const Framework::DataTableManager& tables, int mapId) {
    SavedGame game;
    const auto version = settings.Inspect(SettingExtension::kGameVersion);
    if (version && version->type == StoredValue::Type::Int &&
        SettingExtension::GetGameVersion(settings) > Constant::Configs::GameVersion) {
        // What this game does not know (a new field, a new kind of value) would be
        // dropped at the first write: it plays the save, and leaves the file alone.
        settings.KeepInMemory(Engine::StoreFailure::NewerVersion);
        game.newerVersion = true;
        Log::Warning("The save was made by a newer version ({0}; this game writes {1}): it is played, and never written.",
                     SettingExtension::GetGameVersion(settings), Constant::Configs::GameVersion);
    }
    settings.Batch([&] {
        if (!game.newerVersion) RepairVersion(settings, game.damages);
        const auto resetAmount = [&](std::string_view key) { return [&settings, key] { settings.SetString(key, "0"); }; };
        for (const auto key : {SettingExtension::kCoinCount, SettingExtension::kJadeCoin, SettingExtension::kReputation})
            RepairValue(settings, key, AmountDamage, true, resetAmount(key), "it starts over at 0", game.damages);
        // Without a good copy the last town with a saved school is played: opening
        // the next town from an earlier one would write over a school the player has.
        const std::string_view town = SettingExtension::kCurrentTown;
        const int lastSaved = LastSavedTown(settings, mapId);
        const auto resetTown = [&settings, town, lastSaved, mapId] {
            if (lastSaved == mapId) settings.RemoveSetting(town);
            else settings.SetString(town, std::to_string(lastSaved));
        };
        RepairValue(settings, town, [&settings](const StoredValue& v) { return TownDamage(v, settings); }, true, resetTown,
                    fmt::format("the school of town {0} is played", lastSaved), game.damages);
        const int played = settings.HasSetting(town) ? SettingExtension::GetCurrentTown(settings) : mapId;
        game.school = RepairSchool(settings, tables, played, game.damages);
        const auto forget = [&](std::string_view key) { return [&settings, key] { settings.RemoveSetting(key); }; };
        RepairValue(settings, AwayClock::Key, MarkDamage, false, forget(AwayClock::Key), "no time away is counted", game.damages);
        for (const auto key : {Constant::Setting::MusicMuted, Constant::Setting::SoundMuted, Constant::Setting::UISoundMuted,
                               Constant::Setting::Vibrate})
            RepairValue(settings, key, FlagDamage, false, forget(key), "it is back to its default", game.damages);
        for (const auto key : {Constant::Setting::MusicVolume, Constant::Setting::SoundVolume, Constant::Setting::UISoundVolume})
            RepairValue(settings, key, VolumeDamage, false, forget(key), "it is back to its default", game.damages);
        RepairValue(settings, Constant::Setting::Language, TextDamage, false, forget(Constant::Setting::Language),
                    "it is back to its default", game.damages);
    });
    return game;
}

}  // namespace Korvath::SaveRepair
