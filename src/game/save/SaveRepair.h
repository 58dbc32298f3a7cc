// Loading a saved game that may be damaged, without ever losing it. Every saved
// value is checked by its kind before it is trusted: stored as another type,
// empty, not a number, not finite, negative or out of range, a school whose JSON
// does not parse or names rows the tables do not have, an away mark that does
// not read. A damaged value is kept under "<key>.Damaged", reported as an error,
// and replaced by its last good copy ("<key>.LastGood", written before every
// save) where it has one that passes the same check; otherwise it is reset (an
// amount to 0, the school to a new one, a setting to its default, the town to the
// last one with a saved school) and reported
// as reset. A save made by a newer game is not repaired but kept in memory only:
// this game must never write over what it cannot read in full.
#pragma once

#include "framework/datatable/DataTableManager.h"
#include "framework/setting/SettingManager.h"
#include "game/save/SchoolInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvath {

struct SaveDamage {
    std::string key;
    std::string reason;
    bool restored = false;  // the last good copy took its place; false: reset
};

struct SavedGame {
    SchoolInfo school;
    std::vector<SaveDamage> damages;
    bool newerVersion = false;  // made by a newer game: played, never written
};

namespace SaveRepair {

// Whether anything of a game was ever saved: a first start must not write over it.
[[nodiscard]] bool HasSavedGame(const Framework::SettingManager& settings, int mapId);

// The saved school of the saved town ("CurrentTown"; mapId when none is saved), after putting every damaged value right (one batch of writes).
[[nodiscard]] SavedGame Load(Framework::SettingManager& settings, const Framework::DataTableManager& tables, int mapId);

// A saved text as a log line may show it: long ones are cut, with their length.
[[nodiscard]] std::string Shown(std::string_view text);

}  // namespace SaveRepair
}  // namespace Korvath
