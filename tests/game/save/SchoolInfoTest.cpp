/*
 * Checks the school record on its own, without a running game or a store: its JSON text in both
 * directions, and the lookups and changes made on arenas, desks and decorations.
 * SchoolInfoJson::Read returns a variant holding either a SchoolInfo or a text that names the
 * problem, so the tests ask which one is held before they take it out. Lists are optionals, and a
 * null list is kept apart from an empty one throughout.
 */
#include "game/data/DRDecorate.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/SchoolInfo.h"
#include "game/save/SchoolInfoJson.h"

#include <gtest/gtest.h>

using namespace Korvath;

namespace {

// Builds one tab-separated table row and parses it as the game's tables are parsed. The row starts
// with a tab, so its first column is empty. Decoration(3, 1) differs from Decoration(1, 1) in the
// id column alone, as the other columns are fixed.
DRDecorate Decoration(int id, int type) {
    DRDecorate row;
    Framework::DataRowParseError e;
    const std::string line = "\t" + std::to_string(id) + "\t1\t10\tIcon\t1,1,1\tDes\t" + std::to_string(type) +
                             "\tScene\t1,1\t10\tFloor_A";
    EXPECT_TRUE(row.ParseDataRow(std::string_view(line), e));
    return row;
}

}  // namespace

// The comparison is on the whole text, so member order counts too, including the attribute order
// 1, 3, 2. A change here means that newly written saves look different from existing ones.
TEST(SchoolInfoJson, WritesTheExactSavedForm) {
    SchoolInfo school = SchoolInfo::Create(1);
    EXPECT_EQ(SchoolInfoJson::Write(school),
              R"({"Id":1,"Arenas":[],"Receptions":[{"Index":0,"Level":1}],"Recruit":{"Level":1}})");
    school.Arenas->push_back(ArenaInfo::Create(0, ArenaType::Dart));
    EXPECT_EQ(SchoolInfoJson::Write(school),
              R"({"Id":1,"Arenas":[{"Index":0,"Type":1,"AnimationIndex":0,"Decorations":[],"Attributes":)"
              R"([{"Attribute":1,"Level":1},{"Attribute":3,"Level":1},{"Attribute":2,"Level":1}]}],)"
              R"("Receptions":[{"Index":0,"Level":1}],"Recruit":{"Level":1}})");
}

TEST(SchoolInfoJson, ReadsBackWhatItWroteInAnyMemberOrder) {
    SchoolInfo school = SchoolInfo::Create(1);
    school.Arenas->push_back(ArenaInfo::Create(2, ArenaType::Double));
    school.Arenas->back().Decorations->push_back(DecorationInfo::Create(4, DecorationType::Floor));
    school.Receptions->push_back(ReceptionInfo{3, 7});
    const auto read = SchoolInfoJson::Read(SchoolInfoJson::Write(school));
    ASSERT_TRUE(std::holds_alternative<SchoolInfo>(read));
    EXPECT_EQ(std::get<SchoolInfo>(read), school);

    // Recruit stands before Id and both lists are absent, yet the text reads without a problem.
    // Writing it again brings back the fixed member order, with null for the lists rather than [].
    const auto shuffled = SchoolInfoJson::Read(R"({"Recruit":{"Level":4},"Id":1})");
    ASSERT_TRUE(std::holds_alternative<SchoolInfo>(shuffled));
    const auto& s = std::get<SchoolInfo>(shuffled);
    EXPECT_EQ(s.Recruit->Level, 4);
    EXPECT_FALSE(s.Arenas.has_value()) << "missing lists keep the constructor's null";
    EXPECT_EQ(SchoolInfoJson::Write(s), R"({"Id":1,"Arenas":null,"Receptions":null,"Recruit":{"Level":4}})");
}

// A problem inside the object is given as a path from the root "$", with list positions counted
// from 0. The last case is a well-formed integer, but 99999999999 is above 2147483647, the largest
// 32-bit value, so it gets its own message.
TEST(SchoolInfoJson, DamagedTextIsReportedNotThrown) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"{\"Id\":1,\"Arenas\":[", "the text is not valid JSON"},
        {"[1,2]", "the text is not a JSON object"},
        {R"({"Id":"one"})", "$.Id is not an integer"},
        {R"({"Arenas":[{"Index":0,"Attributes":{"a":1}}]})", "$.Arenas[0].Attributes is not a list"},
        {R"({"Receptions":[3]})", "$.Receptions[0] is not an object"},
        {R"({"Id":99999999999})", "$.Id is out of range"},
    };
    for (const auto& c : cases) {
        const auto read = SchoolInfoJson::Read(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
        EXPECT_EQ(std::get<std::string>(read), c.problem);
    }
}

TEST(ArenaInfo, AddDecorationRefusesRepeatsAndSwapsSameTypeInPlace) {
    ArenaInfo arena = ArenaInfo::Create(0, ArenaType::Dart);
    EXPECT_TRUE(arena.AddDecoration(Decoration(1, 1)));
    EXPECT_TRUE(arena.AddDecoration(Decoration(2, 5)));
    EXPECT_FALSE(arena.AddDecoration(Decoration(1, 1)));
    // Id 3 has the same type as id 1 and takes over its place: the list goes from ids 1, 2 to ids
    // 3, 2 and keeps its size of 2.
    EXPECT_TRUE(arena.AddDecoration(Decoration(3, 1)));
    ASSERT_EQ(arena.Decorations->size(), 2u);
    EXPECT_EQ((*arena.Decorations)[0], DecorationInfo::Create(3, DecorationType::Floor));
    EXPECT_EQ((*arena.Decorations)[1].Id, 2);

    arena.Decorations.reset();
    EXPECT_TRUE(arena.AddDecoration(Decoration(9, 2))) << "a null list is created on demand";
    EXPECT_EQ(arena.Decorations->size(), 1u);
}

TEST(SchoolInfo, LooksUpArenasAndDesks) {
    SchoolInfo school = SchoolInfo::Create(1);
    school.Arenas->push_back(ArenaInfo::Create(1, ArenaType::Fireball));
    EXPECT_TRUE(school.HasArena(ArenaType::Fireball));
    EXPECT_FALSE(school.HasArena(ArenaType::Dart));
    EXPECT_EQ(school.GetArena(1)->Type, ArenaType::Fireball);
    // Lookup goes by the stored Index, not by position: the arena sits at position 0 of the list
    // but answers to 1.
    EXPECT_EQ(school.GetArena(0), nullptr);
    EXPECT_EQ(school.GetArena(1)->GetAttributeInfo(ArenaAttribute::TeachingSpeed)->Level, 1);
    EXPECT_EQ(school.GetReception(0)->Level, 1);
    school.Arenas.reset();
    EXPECT_FALSE(school.HasArena(ArenaType::Fireball));
}

// For TeachingIncome the variant is the level minus 1, capped at 2: level 2 gives 1, level 3 gives
// 2 and level 7 still gives 2. The other two attributes leave it at 0 even at levels 5 and 9.
TEST(SchoolInfo, TeachingIncomeLevelsPickTheTrainingVariant) {
    const struct {
        int attribute;
        int level;
        int animationIndex;
    } cases[] = {{ArenaAttribute::TeachingIncome, 1, 0}, {ArenaAttribute::TeachingIncome, 2, 1},
                 {ArenaAttribute::TeachingIncome, 3, 2}, {ArenaAttribute::TeachingIncome, 7, 2},
                 {ArenaAttribute::Count, 5, 0},          {ArenaAttribute::TeachingSpeed, 9, 0}};
    for (const auto& c : cases) {
        // A fresh school per case, so a variant set by an earlier case cannot show up in a later
        // one.
        SchoolInfo school = SchoolInfo::Create(1);
        school.Arenas->push_back(ArenaInfo::Create(4, ArenaType::Fireball));
        school.SaveArenaAttribute(4, c.attribute, c.level, false);
        EXPECT_EQ(school.GetArena(4)->AnimationIndex, c.animationIndex) << c.attribute << " at " << c.level;
        EXPECT_EQ(school.GetArena(4)->GetAttributeInfo(c.attribute)->Level, c.level);
    }
}

TEST(SchoolInfo, ResetKeepsTheFirstDeskRecordWhateverItsIndex) {
    SchoolInfo school = SchoolInfo::Create(1);
    (*school.Receptions)[0].Index = 3;
    school.AddReception(ReceptionInfo::Create(1), false);
    // 3 is the Index given to the first record above, not a position in the list.
    school.SaveReceptionAttribute(3, 6, false);
    school.SaveReceptionAttribute(1, 4, false);
    school.SaveRecruitAttribute(9, false);
    school.Arenas->push_back(ArenaInfo::Create(0, ArenaType::Dart));
    EXPECT_EQ(school.GetReception(1)->Level, 4);
    school.Reset(2, false);
    EXPECT_EQ(school.Id, 2);
    EXPECT_TRUE(school.Arenas->empty());
    // The record with index 3 survives with its level back from 6 to 1, and desk 1 is dropped. The
    // arena list is emptied but not made null.
    EXPECT_EQ(*school.Receptions, (std::vector<ReceptionInfo>{{3, 1}}));
    EXPECT_EQ(school.Recruit->Level, 1);
}
