// The balances the screens show, read from the settings store by the same keys
// and rules as every other saved amount (SettingExtension): "0.##" texts with a
// '.' whatever the language; an absent or unreadable value is 0.
#pragma once

#include "game/save/SettingExtension.h"

#include <string_view>

namespace Korvath::SavedAmount {

inline constexpr std::string_view CoinCount = SettingExtension::kCoinCount;
inline constexpr std::string_view JadeCoin = SettingExtension::kJadeCoin;
inline constexpr std::string_view Reputation = SettingExtension::kReputation;

[[nodiscard]] double Read(std::string_view key);

}  // namespace Korvath::SavedAmount
