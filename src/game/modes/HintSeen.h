// Whether a mini-game's first-visit hint has been seen: it shows until the
// first run of that game ends, and is remembered in the settings from then on.
#pragma once

#include "framework/setting/SettingManager.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"

#include <string_view>

namespace Korvath::HintSeen {

inline constexpr std::string_view Stealth = Constant::Setting::StealthHintSeen;
inline constexpr std::string_view Tower = Constant::Setting::TowerHintSeen;
inline constexpr std::string_view Battle = Constant::Setting::BattleHintSeen;

[[nodiscard]] inline bool Seen(std::string_view key) { return GameEntry::Setting().GetBool(key, false); }
inline void Mark(std::string_view key) { GameEntry::Setting().SetBool(key, true); }

}  // namespace Korvath::HintSeen
