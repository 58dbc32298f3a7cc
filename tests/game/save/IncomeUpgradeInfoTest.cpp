/*
 * Checks the income, price and level limits of an arena upgrade, first against a small table
 * passed in by hand and then against the rows the game loads. The milestone in force is the last
 * one of the same arena kind at or below the level; it gives a starting income and a growth per
 * level. The price grows by a constant factor per level, and levels stop at the kind's last
 * milestone.
 */
#include "game/save/IncomeUpgradeInfo.h"

#include "../data/ParsedRows.h"
#include "../flow/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Korvath;

namespace {

using IncomeTable = Testing::ParsedRows<DRIncome>;

// The two milestones of the worked example: (Lv 1, ×1, 10, +2) and (Lv 10, ×2, 40, +3).
IncomeTable WorkedExample() {
    IncomeTable t;
    // The second column is the arena kind: the first two rows are for Dart, the last two for
    // Fireball. Their incomes are far apart, so a lookup that mixed the kinds would show at once.
    t.Add("\t1\t1\t1\t1\t10\t2");
    t.Add("\t2\t1\t10\t2\t40\t3");
    t.Add("\t3\t2\t1\t1\t99\t9");
    t.Add("\t4\t2\t30\t4\t500\t9");
    return t;
}

}  // namespace

TEST(IncomeUpgradeInfo, FollowsTheMilestoneInForce) {
    const IncomeTable t = WorkedExample();
    const struct {
        int level;
        float income;
    } cases[] = {{1, 10}, {5, 18}, {9, 26}, {10, 40}};
    for (const auto& c : cases) {
        IncomeUpgradeInfo info(ArenaType::Dart, 3, 100, c.level, 1.15f, t.view);
        EXPECT_FLOAT_EQ(info.Para(), c.income) << "level " << c.level;
    }
    // Past the last milestone the formula goes on (40 + 3 × 2 × 2), though levels are capped there.
    EXPECT_FLOAT_EQ(IncomeUpgradeInfo::CalIncome(12, *t.view[1]), 52);
}

TEST(IncomeUpgradeInfo, PricesGrowInSinglePrecisionToTheLastDigit) {
    const IncomeTable t = WorkedExample();
    IncomeUpgradeInfo info(ArenaType::Dart, 3, 100, 1, 1.15f, t.view);
    EXPECT_EQ(info.Cost(), 100.0);
    EXPECT_EQ(info.CalcCost(100, 0), 100.0);
    // The argument is the level to reach, not a number of levels to add: at level 3 the income is
    // 10 + 2 × 2 = 14 and the price has grown twice.
    info.Upgrade(3);
    // 100 × 1.15² would be 132.25, but 1.15f lies just below 1.15. Computing in double from 1.15
    // would miss this exact comparison.
    EXPECT_EQ(info.Cost(), 132.24999904632568);
    EXPECT_FLOAT_EQ(info.Para(), 14);
}

TEST(IncomeUpgradeInfo, NextLevelStopsAtTheKindsLastMilestone) {
    const IncomeTable t = WorkedExample();
    IncomeUpgradeInfo below(ArenaType::Dart, 3, 100, 9, 1.15f, t.view);
    EXPECT_EQ(below.MaxLevel(), 10) << "each kind ends at its own last milestone";
    const auto next = below.GetNextUpgradeInfo();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Level(), 10);
    EXPECT_EQ(next->GetNextUpgradeInfo(), nullptr);

    IncomeUpgradeInfo fire(ArenaType::Fireball, 3, 100, 12, 1.15f, t.view);
    EXPECT_EQ(fire.MaxLevel(), 30);
    fire.Upgrade(5000);
    EXPECT_EQ(fire.Level(), 30) << "levels past the track are capped, so prices stay finite";
    EXPECT_FLOAT_EQ(fire.Para(), 500);
}

TEST(IncomeUpgradeInfo, ReadsTheLoadedIncomeTable) {
    Testing::GameHarness game("income-table");
    const auto rows = GameEntry::DataTable().GetDataTable<DRIncome>()->GetAllDataRows();
    for (const int level : {1, 7, 40}) {
        // Without a row argument the constructor takes the loaded table, so it must agree exactly
        // with the object given those same rows.
        const IncomeUpgradeInfo loaded(ArenaType::Fireball, 3, 250, level, 1.2f);
        const IncomeUpgradeInfo given(ArenaType::Fireball, 3, 250, level, 1.2f, rows);
        EXPECT_EQ(loaded.Para(), given.Para()) << level;
        EXPECT_EQ(loaded.Cost(), given.Cost()) << level;
        EXPECT_EQ(loaded.MaxLevel(), given.MaxLevel());
        const auto next = loaded.GetNextUpgradeInfo();
        // Requires the loaded Fireball track to go beyond level 40, the highest level tried; at
        // its last milestone the next info would be null.
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->Level(), level + 1);
        EXPECT_EQ(next->Para(), IncomeUpgradeInfo(ArenaType::Fireball, 3, 250, level + 1, 1.2f, rows).Para());
    }
    EXPECT_TRUE(game.errors.empty());
}
