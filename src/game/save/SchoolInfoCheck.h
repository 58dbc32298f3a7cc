// Whether a saved school fits the game: every arena on its own plot of the
// school, playing one of the training variants, every desk, level, arena kind,
// attribute level and decoration it names with its row in the loaded tables,
// and no decoration kind twice on one arena. A school that does not fit would
// crash the scene it is built into, or quietly lose an arena and its income, so
// it counts as damaged. A table that is not loaded is not checked against.
#pragma once

#include "framework/datatable/DataTableManager.h"
#include "game/save/SchoolInfo.h"

#include <optional>
#include <string>

namespace Korvath::SchoolInfoCheck {

// What does not fit (the first thing found), or nothing.
[[nodiscard]] std::optional<std::string> FindDamage(const SchoolInfo& school, const Framework::DataTableManager& tables);

}  // namespace Korvath::SchoolInfoCheck
