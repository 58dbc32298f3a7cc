/*
 * Computes the price and teaching income of one arena level from a shared list of Income rows.
 * Each constructor ends in the private one, which finds the kind's top level, clamps the level to
 * it and calls Recompute. Upgrade repeats the last two steps in place, while GetNextUpgradeInfo
 * builds a separate object over the same row list.
 */
#include "game/save/IncomeUpgradeInfo.h"

#include "engine/core/Log.h"
#include "game/entry/GameEntry.h"

using Korvath::Engine::Log;

#include <algorithm>
#include <cmath>

namespace Korvath {

IncomeUpgradeInfo::IncomeUpgradeInfo(ArenaType type, int attribute, double baseCost, int level, float baseNum,
                                     std::span<const DRIncome* const> incomeRows)
    : IncomeUpgradeInfo(type, attribute, baseCost, level, baseNum,
                        std::make_shared<const std::vector<const DRIncome*>>(incomeRows.begin(), incomeRows.end())) {}

IncomeUpgradeInfo::IncomeUpgradeInfo(ArenaType type, int attribute, double baseCost, int level, float baseNum)
    : IncomeUpgradeInfo(type, attribute, baseCost, level, baseNum, LoadedIncomeRows()) {}

IncomeUpgradeInfo::Rows IncomeUpgradeInfo::LoadedIncomeRows() {
    const auto* table = GameEntry::DataTable().GetDataTable<DRIncome>();
    if (table == nullptr) {
        Log::Error("The Income table is not loaded: teaching incomes are 0.");
        return std::make_shared<const std::vector<const DRIncome*>>();
    }
    // Only the list of pointers is shared; the rows still belong to the table, which has to
    // outlive every object made from it.
    return std::make_shared<const std::vector<const DRIncome*>>(table->GetAllDataRows());
}

IncomeUpgradeInfo::IncomeUpgradeInfo(ArenaType type, int attribute, double baseCost, int level, float baseNum, Rows incomeRows)
    : m_Type(type), m_BaseCost(baseCost), m_Level(level), m_Attribute(attribute), m_BaseNum(baseNum),
      m_IncomeRows(std::move(incomeRows)) {
    // The highest level of this kind is the Lv of its last milestone (each kind has its own track).
    for (const DRIncome* row : *m_IncomeRows)
        if (row->Type() == m_Type) m_MaxLevel = row->Lv();
    // A level past the track would overflow the price curve to infinity.
    m_Level = std::min(m_Level, m_MaxLevel);
    Recompute();
}

double IncomeUpgradeInfo::CalcCost(double baseCost, int level) const {
    if (level < 2) return baseCost;
    // The power is rounded to float before it meets the double price. With a base of 1.5, level 3
    // gives 2.25, so a base cost of 100 becomes 225.
    const float growth = static_cast<float>(std::pow(static_cast<double>(m_BaseNum), static_cast<double>(level - 1)));
    return static_cast<double>(growth) * baseCost;
}

float IncomeUpgradeInfo::CalIncome(int level, const DRIncome& income) {
    const float levels = static_cast<float>(level - income.Lv());
    const float extra = income.Extra() * levels;
    const float multiplied = extra * static_cast<float>(income.Multiple());
    return income.Base() + multiplied;
}

void IncomeUpgradeInfo::Recompute() {
    m_Cost = CalcCost(m_BaseCost, m_Level);
    const DRIncome* milestone = nullptr;
    // The last match wins, so a kind's rows must stand in ascending Lv order. With milestones at
    // 1, 10 and 25, level 12 uses the one at 10.
    for (const DRIncome* row : *m_IncomeRows)
        if (row->Type() == m_Type && row->Lv() <= m_Level) milestone = row;
    if (milestone == nullptr) {
        Log::Error("No income milestone of arena type {0} at level {1}.", static_cast<int>(m_Type), m_Level);
        // Without a milestone the income is 0, but the price computed above stays valid.
        m_Para = 0;
        return;
    }
    m_Para = CalIncome(m_Level, *milestone);
}

void IncomeUpgradeInfo::Upgrade(int level) {
    m_Level = std::min(level, m_MaxLevel);
    Recompute();
}

std::shared_ptr<const IUpgradeInfo> IncomeUpgradeInfo::GetNextUpgradeInfo() const {
    if (m_Level + 1 > m_MaxLevel) return nullptr;
    // std::make_shared could not reach the private constructor, hence the plain new.
    return std::shared_ptr<const IUpgradeInfo>(
        new IncomeUpgradeInfo(m_Type, m_Attribute, m_BaseCost, m_Level + 1, m_BaseNum, m_IncomeRows));
}

}  // namespace Korvath
