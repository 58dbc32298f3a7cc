// The next-level look-up shared by the upgradable rows: the first row of the
// loaded table that matches. Rows live in their table for the whole run, so the
// answer does not own the row it points at.
#pragma once

#include "game/entry/GameEntry.h"
#include "game/data/IUpgradeInfo.h"

#include <memory>

namespace Korvath {

template <typename TRow, typename Condition>
[[nodiscard]] std::shared_ptr<const IUpgradeInfo> FindUpgradeRow(const Condition& condition) {
    if (!GameEntry::IsInitialized()) return nullptr;
    const auto* table = GameEntry::DataTable().GetDataTable<TRow>();
    if (table == nullptr) return nullptr;
    const TRow* row = table->GetDataRow(condition);
    if (row == nullptr) return nullptr;
    return std::shared_ptr<const IUpgradeInfo>(std::shared_ptr<const IUpgradeInfo>{}, row);
}

}  // namespace Korvath
