/*
 * Checks where an arena stands between income milestones: which milestone counts next, how full
 * the progress bar is, what decoration waits there and by what factor income grows. The table rows
 * are parsed from text, an arena is built at a chosen income level with chosen claims, and both go
 * through one static function whose result is compared field by field. The last test swaps in its
 * own income rows to cover a milestone with nothing below it.
 */
#include "game/session/ArenaTreasureTrack.h"

#include "../data/ParsedRows.h"

#include "game/data/DRDecorate.h"
#include "game/data/DRIncome.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/ArenaInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace Korvath {
namespace {

// Dart milestones at 1 (×1), 10 (×2) and 20 (×6); a Fireball row between them
// shows that other kinds are passed over. Decorations at 10 and 20 only.
struct TrackTables {
    Testing::ParsedRows<DRIncome> incomes;
    Testing::ParsedRows<DRDecorate> decorates;
    TrackTables() {
        incomes.Add("\t1\t1\t1\t1\t20\t4");
        incomes.Add("\t2\t1\t10\t2\t112\t4");
        incomes.Add("\t3\t2\t15\t2\t840\t30");
        incomes.Add("\t4\t1\t20\t6\t464\t4");
        decorates.Add("\t11\t1\t10\tD_Dart_Floor\t1,1,1\tDecorate.DartFloor\t1\tScene\t1.5,0.6\t24\tFloor_Dart_10");
        decorates.Add("\t12\t1\t20\tD_Dart_Wall\t1,1,1\tDecorate.DartWall\t5\tScene\t1.5,0.6\t24\t");
    }
    [[nodiscard]] ArenaTreasureTrack Of(const ArenaInfo& arena) const { return ArenaTreasureTrack::Of(arena, incomes.view, decorates.view); }
};

// Each claimed id is recorded as a Floor, even 12, the wall row. The case expecting AllPassed with
// 11 and 12 claimed therefore holds only if claims are matched by id.
ArenaInfo DartAt(int incomeLevel, std::vector<int> claimed = {}) {
    ArenaInfo arena = ArenaInfo::Create(0, ArenaType::Dart);
    arena.Update(ArenaAttribute::TeachingIncome, incomeLevel);
    for (const int id : claimed) arena.Decorations->push_back(DecorationInfo::Create(id, DecorationType::Floor));
    return arena;
}

TEST(ArenaTreasureTrack, FollowsTheIncomeLevelAndTheClaimedDecorations) {
    using State = ArenaTreasureTrack::State;
    const TrackTables t;
    // Zero stands for a null milestone or decoration. Fill is the way from the row below: level 4
    // gives (4-1)/(10-1) = 3/9. Multiple is the step between rows, not the row's own value: at 20
    // it is 6/2 = 3.
    const struct {
        const char* name;
        int level;
        std::vector<int> claimed;
        State state;
        int milestoneLv, target, decorateId, multiple;
        float fill;
    } cases[] = {
        {"first milestone ahead, counted from the row below", 4, {}, State::Ahead, 10, 10, 11, 2, 3.0f / 9.0f},
        {"between claimed 10 and 20", 12, {11}, State::Ahead, 20, 20, 12, 3, 0.2f},
        {"exactly at a milestone", 10, {}, State::Reached, 10, 10, 11, 2, 1.0f},
        {"past two unclaimed: the oldest first", 25, {}, State::Reached, 10, 10, 11, 2, 1.0f},
        {"past two, the first claimed", 25, {11}, State::Reached, 20, 20, 12, 3, 1.0f},
        {"all claimed and passed: the last level over itself", 25, {11, 12}, State::AllPassed, 0, 20, 0, 0, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ArenaTreasureTrack track = t.Of(DartAt(c.level, c.claimed));
        EXPECT_EQ(track.state, c.state);
        EXPECT_EQ(track.milestone != nullptr ? track.milestone->Lv() : 0, c.milestoneLv);
        EXPECT_EQ(track.level, c.level);
        EXPECT_EQ(track.target, c.target);
        EXPECT_EQ(track.decorate != nullptr ? track.decorate->Id() : 0, c.decorateId);
        EXPECT_EQ(track.multiple, c.multiple);
        EXPECT_FLOAT_EQ(track.fill, c.fill);
    }
}

TEST(ArenaTreasureTrack, AMilestoneWithoutADecorationHasNoTreasure) {
    TrackTables t;
    // Only the decoration goes; the income row at 10 stays, so level 12 moves on to 20 instead of
    // stopping at Reached.
    t.decorates.view.erase(t.decorates.view.begin());  // nothing at 10
    const ArenaTreasureTrack passed = t.Of(DartAt(12));
    EXPECT_EQ(passed.state, ArenaTreasureTrack::State::Ahead) << "nothing to claim at 10";
    EXPECT_EQ(passed.target, 20);
    const ArenaTreasureTrack ahead = t.Of(DartAt(4));
    EXPECT_EQ(ahead.state, ArenaTreasureTrack::State::Ahead);
    EXPECT_EQ(ahead.decorate, nullptr);
}

TEST(ArenaTreasureTrack, WorkedExamplesWithoutALowerMilestone) {
    // Milestones at 10 and 20 only: level 4 counts from 0, level 12 from 10.
    Testing::ParsedRows<DRIncome> incomes;
    // The zero multiple matters: the step to 20 would be 2/0, and the expected result is 0 rather
    // than infinity.
    incomes.Add("\t1\t1\t10\t0\t20\t4");
    incomes.Add("\t2\t1\t20\t2\t112\t4");
    const std::vector<const DRDecorate*> none;
    const ArenaTreasureTrack low = ArenaTreasureTrack::Of(DartAt(4), incomes.view, none);
    EXPECT_EQ(low.target, 10);
    EXPECT_FLOAT_EQ(low.fill, 0.4f);
    EXPECT_EQ(low.multiple, 0) << "no milestone below";
    const ArenaTreasureTrack high = ArenaTreasureTrack::Of(DartAt(12), incomes.view, none);
    EXPECT_EQ(high.target, 20);
    EXPECT_FLOAT_EQ(high.fill, 0.2f);
    EXPECT_EQ(high.multiple, 0) << "a zero multiple below shows 0";
}

}  // namespace
}  // namespace Korvath
