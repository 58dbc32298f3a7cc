// The game's typed view of its saved values: one accessor per key, over the
// settings component. Amounts are "0.##" text (any size, '.' always); the school
// is its JSON form under "SchoolInfo_{mapId}".
//
// Each amount and school write first copies the value it replaces under
// "<key>.LastGood", in the same batch, so a value found damaged at start can be
// replaced by the one before it (SaveRepair). A stored text that does not read
// is never thrown at the caller: it reads as nothing (school) or 0 (amount) with
// an error in the log, and stays in the store for the repair to keep.
#pragma once

#include "framework/setting/SettingManager.h"
#include "game/save/SchoolInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace Korvath::SettingExtension {

inline constexpr std::string_view kGameVersion = "GameVersion";
inline constexpr std::string_view kCoinCount = "CoinCount";
inline constexpr std::string_view kJadeCoin = "JadeCoin";
inline constexpr std::string_view kReputation = "Reputation";
inline constexpr std::string_view kSchoolInfoFormat = "SchoolInfo_{0}";
// The town whose school is played, as decimal text ("2"); absent: the first town.
inline constexpr std::string_view kCurrentTown = "CurrentTown";
// Where the value before the latest write and a value found damaged are kept.
inline constexpr std::string_view kLastGoodSuffix = ".LastGood";
inline constexpr std::string_view kDamagedSuffix = ".Damaged";

[[nodiscard]] std::string SchoolInfoKey(int mapId);
[[nodiscard]] std::string LastGoodKey(std::string_view key);
[[nodiscard]] std::string DamagedKey(std::string_view key);

[[nodiscard]] int GetGameVersion(const Framework::SettingManager& settings);
void SetGameVersion(Framework::SettingManager& settings, int version);

[[nodiscard]] double GetCoinCount(const Framework::SettingManager& settings);
void SetCoinCount(Framework::SettingManager& settings, double coin);
[[nodiscard]] double GetJadeCoin(const Framework::SettingManager& settings);
void SetJadeCoin(Framework::SettingManager& settings, double coin);
[[nodiscard]] double GetReputation(const Framework::SettingManager& settings);
void SetReputation(Framework::SettingManager& settings, double coin);

// The town text names (1 … MaxMapId, digits only), or nothing.
[[nodiscard]] std::optional<int> ReadTown(std::string_view text);
// The saved town, or the first town when none is saved or it does not read.
[[nodiscard]] int GetCurrentTown(const Framework::SettingManager& settings);
void SetCurrentTown(Framework::SettingManager& settings, int town);

// Nothing for an absent or empty text, or for one that is not a school.
[[nodiscard]] std::optional<SchoolInfo> GetSchoolInfo(const Framework::SettingManager& settings, int mapId);
// Null forgets the school.
void SetSchoolInfo(Framework::SettingManager& settings, int mapId, const SchoolInfo* info);

// The shared amount rules, for every key stored as "0.##" text.
[[nodiscard]] double GetAmount(const Framework::SettingManager& settings, std::string_view key);
void SetAmount(Framework::SettingManager& settings, std::string_view key, double amount);

}  // namespace Korvath::SettingExtension
