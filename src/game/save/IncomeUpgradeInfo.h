// The teaching income of an arena: not listed level by level but computed from
// the milestones of its kind. Prices grow by BaseNum per level and incomes follow
// the milestone in force; both are evaluated in single precision, as the saved
// balance figures were designed with.
#pragma once

#include "game/data/DRIncome.h"
#include "game/data/ArenaType.h"
#include "game/data/IUpgradeInfo.h"

#include <memory>
#include <span>
#include <vector>

namespace Korvath {

class IncomeUpgradeInfo : public IUpgradeInfo {
public:
    // incomeRows: the Income table in table order; the rows must outlive this object.
    IncomeUpgradeInfo(ArenaType type, int attribute, double baseCost, int level, float baseNum,
                      std::span<const DRIncome* const> incomeRows);
    // Over the Income table loaded in the access point's data tables.
    IncomeUpgradeInfo(ArenaType type, int attribute, double baseCost, int level, float baseNum);

    [[nodiscard]] int Level() const override { return m_Level; }
    [[nodiscard]] int Attribute() const override { return m_Attribute; }
    [[nodiscard]] float Para() const override { return m_Para; }
    [[nodiscard]] double Cost() const override { return m_Cost; }
    [[nodiscard]] std::shared_ptr<const IUpgradeInfo> GetNextUpgradeInfo() const override;

    [[nodiscard]] ArenaType Type() const { return m_Type; }
    [[nodiscard]] double BaseCost() const { return m_BaseCost; }
    [[nodiscard]] float BaseNum() const { return m_BaseNum; }
    [[nodiscard]] int MaxLevel() const { return m_MaxLevel; }

    // Moves to another level (never past the kind's highest one) and recomputes price and income.
    void Upgrade(int level);

    // baseCost below level 2; otherwise baseNum^(level-1) taken in single precision, times baseCost.
    [[nodiscard]] double CalcCost(double baseCost, int level) const;
    // Base + Extra × (level − Lv) × Multiple, in single precision and in exactly that order.
    [[nodiscard]] static float CalIncome(int level, const DRIncome& income);

private:
    using Rows = std::shared_ptr<const std::vector<const DRIncome*>>;
    IncomeUpgradeInfo(ArenaType type, int attribute, double baseCost, int level, float baseNum, Rows incomeRows);
    [[nodiscard]] static Rows LoadedIncomeRows();
    void Recompute();

    ArenaType m_Type;
    double m_BaseCost;
    int m_Level;
    int m_Attribute;
    float m_Para = 0;
    double m_Cost = 0;
    float m_BaseNum;
    int m_MaxLevel = 1000;
    Rows m_IncomeRows;  // shared with the next levels' objects
};

}  // namespace Korvath
