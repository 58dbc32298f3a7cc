// The balances as the settings store holds them: texts in the "0.##" form,
// always with a '.' whatever the language. An absent or unreadable value is 0.
#pragma once

#include <string_view>

namespace Korvath::SavedAmount {

inline constexpr std::string_view CoinCount = "CoinCount";
inline constexpr std::string_view JadeCoin = "JadeCoin";
inline constexpr std::string_view Reputation = "Reputation";

[[nodiscard]] double Read(std::string_view key);

}  // namespace Korvath::SavedAmount
