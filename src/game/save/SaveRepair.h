// Loading a saved game that may be damaged, without ever losing it. A value that
// does not read (an amount that is not a number, a school whose JSON does not
// parse or that names rows the tables do not have) is kept under
// "<key>.Damaged", reported as an error, and replaced by its last good copy
// ("<key>.LastGood", written before every save). Only with no good copy does the
// school start over (and an amount restart at 0); the damaged text stays.
#pragma once

#include "framework/datatable/DataTableManager.h"
#include "framework/setting/SettingManager.h"
#include "game/save/SchoolInfo.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvath {

struct SaveDamage {
    std::string key;
    std::string reason;
    bool restored = false;  // the last good copy took its place; false: started over
};

struct SavedGame {
    SchoolInfo school;
    std::vector<SaveDamage> damages;
};

namespace SaveRepair {

// Whether anything of a game was ever saved: a first start must not write over it.
[[nodiscard]] bool HasSavedGame(const Framework::SettingManager& settings, int mapId);

// The saved school of mapId, after putting every damaged value right (one batch of writes).
[[nodiscard]] SavedGame Load(Framework::SettingManager& settings, const Framework::DataTableManager& tables, int mapId);

}  // namespace SaveRepair
}  // namespace Korvath
