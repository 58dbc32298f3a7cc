/*
 * Parses single table rows from tab-separated text and from packed bytes, then checks the values
 * read and the errors reported. Text tests go through ParseText for lines that must load and
 * ParseFailure for lines that must be refused. The typed suite takes one sample line per row type
 * from text to bytes and back. The last tests work lower down, on the byte writer and reader and
 * on splitting a table name. Columns count from 0, the text before the first tab, so the id stands
 * in column 1.
 */
#include "game/data/DRArena.h"
#include "game/data/DRAssassinate.h"
#include "game/data/DRBuild.h"
#include "game/data/DRDecorate.h"
#include "game/data/DREntity.h"
#include "game/data/DRIncome.h"
#include "game/data/DRMusic.h"
#include "game/data/DRPara.h"
#include "game/data/DRReception.h"
#include "game/data/DRRecruit.h"
#include "game/data/DRRole.h"
#include "game/data/DRScene.h"
#include "game/data/DRSound.h"
#include "game/data/DRTower.h"
#include "game/data/DRUI.h"
#include "game/data/DRUIForm.h"
#include "game/data/DataTableExtension.h"

#include <gtest/gtest.h>

using namespace Korvath;
using Framework::DataRowParseError;

namespace {

// The std::string_view picks the text overload of ParseDataRow; the round-trip test passes a span
// of bytes to reach the other one. A refusal is recorded with EXPECT because gtest's fatal ASSERT
// macros need a function returning void, so the caller still gets a row back and its own checks
// run on it.
template <typename Row>
Row ParseText(const std::string& line) {
    Row row;
    DataRowParseError error;
    EXPECT_TRUE(row.ParseDataRow(std::string_view(line), error)) << line << ": column " << error.column << " "
                                                                  << error.message << " '" << error.text << "'";
    return row;
}

// Hands back the error filled in by the refused parse, so that a test can check its column, text
// or message. If the line loads after all, the test is marked failed here and the caller goes on
// with whatever the error holds.
template <typename Row>
DataRowParseError ParseFailure(const std::string& line) {
    Row row;
    DataRowParseError error;
    EXPECT_FALSE(row.ParseDataRow(std::string_view(line), error)) << line;
    return error;
}

}  // namespace

TEST(DataRowText, ColumnZeroIsSkippedAndQuotesAreTrimmed) {
    // The leading # does not make this row a comment: column 0 is dropped even when it holds text.
    const auto para = ParseText<DRPara>("#comment\t7\t\"Max_Queue\"\t\"5\"");
    EXPECT_EQ(para.Id(), 7);
    EXPECT_EQ(para.Name(), "Max_Queue");
    EXPECT_EQ(para.Value(), "5");
}

TEST(DataRowText, ListColumnsSplitAtCommasWithoutTrimming) {
    EXPECT_EQ(ParseText<DRRole>("\t1\t3\tTrainee\thead, body").Icon(), (std::vector<std::string>{"head", " body"}));
    EXPECT_EQ(ParseText<DRRole>("\t1\t3\tTrainee\thead").Icon(), std::vector<std::string>{"head"});
    // An empty column still splits into one entry, the empty string, whereas DRDecorate below
    // reads an empty list column as no list at all.
    EXPECT_EQ(ParseText<DRRole>("\t1\t3\tTrainee\t").Icon(), std::vector<std::string>{""});
}

TEST(DataRowText, DecorationListIsAbsentWhenEmptyAndPairScaleGetsOneForZ) {
    // The trailing tab matters: it makes the last column present but empty, which is not the same
    // as a missing column.
    const auto none = ParseText<DRDecorate>("\t1\t2\t10\tIcon\t1,1,1\tDes\t3\tScene\t2,3\t12\t");
    EXPECT_FALSE(none.ReplaceImageNames().has_value());
    EXPECT_EQ(none.PScale(), (Engine::Vector3{2, 3, 1}));
    EXPECT_EQ(none.ArenaType(), ArenaType::Fireball);
    EXPECT_EQ(none.Type(), DecorationType::Facility);
    const auto one = ParseText<DRDecorate>("\t1\t2\t10\tIcon\t1,1,1\tDes\t3\tScene\t2,3\t12\ta");
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(one.ReplaceImageNames().has_value());
    EXPECT_EQ(*one.ReplaceImageNames(), std::vector<std::string>{"a"});
}

TEST(DataRowText, EmptyPricesReadAsZero) {
    // The price is column 6, between the two adjacent tabs. Empty gives 0, but text that is no
    // usable number is refused: 1e400 in this same column fails in the malformed rows below.
    EXPECT_EQ(ParseText<DRArena>("\t1\t1\t1\t5\t3\t\t0").Cost(), 0.0);
    EXPECT_EQ(ParseText<DRReception>("\t1\t3\t2.5\t\t0").Cost(), 0.0);
    EXPECT_EQ(ParseText<DRRecruit>("\t1\t9\t30\t").Cost(), 0.0);
    EXPECT_EQ(ParseText<DRRecruit>("\t1\t9\t30\t1250.5").Cost(), 1250.5);
}

TEST(DataRowText, BuildTextRowsLeaveTheBinaryOnlyColumnsEmpty) {
    // Ten columns follow the leading tab, while the byte form further down carries twelve fields.
    // The other two are Scene and Place, so a row read from text keeps 0 and an empty string for
    // them.
    const auto build = ParseText<DRBuild>("\t1\t1\t500\tI_Dart\tBuild.Dart\t6\tArena_Dart\tFacility_Dart\t50\tBuild.DartDesc");
    EXPECT_EQ(build.Scene(), 0);
    EXPECT_EQ(build.Place(), "");
    EXPECT_EQ(build.Type(), ArenaType::Dart);
    EXPECT_EQ(build.Cost(), 500.0);
    EXPECT_EQ(build.Facility(), 6);
    EXPECT_FLOAT_EQ(build.BaseCost(), 50.0f);
}

TEST(DataRowText, TowerColumnsParseFloorsAndRejectEmptyEntries) {
    // Semicolons split the floors and a comma splits each floor's two numbers, so 2.5,1;3,2 is two
    // floors. The second numbers of both towers make the total: 1 + 2 + 1 + 0 = 4.
    const auto tower = ParseText<DRTower>("\t1\t2.5,1;3,2\t4,1;5,0\t0\t30,5\t6,0.5");
    EXPECT_EQ(tower.LeftTower(), (std::vector<TowerLevelInfo>{{2.5f, 1}, {3.0f, 2}}));
    EXPECT_EQ(tower.RightTower(), (std::vector<TowerLevelInfo>{{4.0f, 1}, {5.0f, 0}}));
    EXPECT_EQ(tower.TotalEnemyCount(), 4) << "every floor's count adds to the kills";
    // The semicolon at the end leaves an empty second floor, which is refused rather than dropped:
    // semicolons separate floors and do not end them.
    EXPECT_EQ(ParseFailure<DRTower>("\t1\t2.5,1;\t4,1\t0\t30,5\t6,0.5").column, 2);
    EXPECT_EQ(ParseFailure<DRTower>("\t1\t2.5,1\t4,1\t2\t30,5\t6,0.5").message, "must be 0 or 1");
}

// Kill k's enemy stands on floor k / 2, of the faced tower for even k: a row whose
// duel would run out of floors is refused when the table loads.
TEST(DataRowText, TowerRowsNeedingMoreFloorsThanTheTowersHaveAreRefused) {
    struct Case {
        const char* line;
        const char* message;  // empty: the row loads
    };
    // Column 4 picks the faced tower: 1 is the left, 0 the right. In the third case 2 + 3 = 5
    // kills, so kills 0, 2 and 4 need floors 0, 1 and 2 on the left, which has two. In the fourth,
    // 3 + 0 = 3 kills, so kills 0 and 2 need two floors on the right, which has one. The last case
    // sums to 2 - 1 = 1 kill, which the floors could serve, so a negative count has to be refused
    // on its own.
    const Case cases[] = {
        {"\t1\t2,1;2,1\t2,1;2,1\t0\t30,5\t6,0.5", ""},
        {"\t1\t2,1;2,1;2,1\t2,1;2,1\t1\t30,5\t6,0.5", ""},  // five kills: three floors faced first, two behind
        {"\t1\t2,1;2,1\t2,1;2,1;2,1\t1\t30,5\t6,0.5", "5 kills need 3 floors on the left tower, which has 2"},
        {"\t1\t2,3\t2,0\t0\t30,5\t6,0.5", "3 kills need 2 floors on the right tower, which has 1"},
        {"\t1\t2,1\t2,1\t1\t30,5\t6,0.5", ""},
        {"\t1\t2,0\t2,0\t0\t30,5\t6,0.5", "the towers hold no enemy to defeat"},
        {"\t1\t2,2\t2,-1\t0\t30,5\t6,0.5", "floor 1 of the right tower has a negative count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        if (*c.message == '\0') {
            (void)ParseText<DRTower>(c.line);
        } else {
            const DataRowParseError error = ParseFailure<DRTower>(c.line);
            EXPECT_EQ(error.message, c.message);
            // These checks weigh both towers and the facing flag together, so the error names the
            // flag's column, the last of the three.
            EXPECT_EQ(error.column, 4);
        }
    }
}

// Every enemy a little harder: the swing quickens and the patience shortens by
// kill, down to a floor; a row that would slow or wait longer is refused.
TEST(DataRowText, TowerDifficultyGrowsByKillAndIsCheckedAtLoad) {
    // Kills count from 0, and kill 0 has the base values. Swing at kill 3 is 30 + 3 * 5 = 45, and
    // patience at kill 2 is 6 - 2 * 0.5 = 5. At kill 100 the patience would be 6 - 50 = -44, so
    // MinPatience takes over.
    const auto tower = ParseText<DRTower>("\t1\t2,1;2,1\t2,1;2,1\t0\t30,5\t6,0.5");
    EXPECT_FLOAT_EQ(tower.SwingSpeed(0), 30);
    EXPECT_FLOAT_EQ(tower.SwingSpeed(3), 45);
    EXPECT_FLOAT_EQ(tower.Patience(0), 6);
    EXPECT_FLOAT_EQ(tower.Patience(2), 5);
    EXPECT_FLOAT_EQ(tower.Patience(100), DRTower::MinPatience);
    // The patience step is written as a positive number and subtracted, so -2 would lengthen the
    // wait. The other rows have a base swing of 0, a negative swing step, and a swing column with
    // one number instead of two.
    const std::pair<const char*, int> refused[] = {{"\t1\t2,1\t2,1\t1\t0,5\t6,0.5", 5}, {"\t1\t2,1\t2,1\t1\t30,-1\t6,0.5", 5},
                                                   {"\t1\t2,1\t2,1\t1\t30\t6,0.5", 5}, {"\t1\t2,1\t2,1\t1\t30,5\t6,-2", 6}};
    for (const auto& [line, column] : refused) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ParseFailure<DRTower>(line).column, column);
    }
}

TEST(DataRowText, MalformedRowsNameTheColumnAndTheText) {
    struct Case {
        std::string line;
        int column;
        std::string text;
        std::string message;
    };
    // A row that ends early names the first absent column and has no text to quote. 1e400 lies
    // beyond the range of a double and is refused instead of becoming infinity.
    const Case cases[] = {
        {"\tx\tName\tValue", 1, "x", "not an integer"},
        {"\t1\tName", 3, "", "missing column"},
        {"\t1\tA\t64\tmaybe\t1\t0\t10", 4, "maybe", "not True or False"},
        {"\t1\t1\t1\t5\tfast\t\t0", 5, "fast", "not a number"},
        {"\t1\t1\t10\tIcon\t1,1\tDes\t3\tScene\t2,3\t12\t", 5, "1,1", "not a vector x,y,z"},
        {"\t1\t9\tTrainee\thead", 2, "9", "must be from 1 to 4"},
        {"\t1\t1\t1\t5\t3\t1e400\t0", 6, "1e400", "not a number"},
    };
    auto check = [](const DataRowParseError& e, const Case& c) {
        EXPECT_EQ(e.column, c.column) << c.line;
        EXPECT_EQ(e.text, c.text) << c.line;
        EXPECT_EQ(e.message, c.message) << c.line;
    };
    // The row type is a template argument and cannot sit in the table, so cases and types are
    // paired by index here. A case inserted in the middle shifts every pairing after it.
    check(ParseFailure<DRPara>(cases[0].line), cases[0]);
    check(ParseFailure<DRPara>(cases[1].line), cases[1]);
    check(ParseFailure<DRSound>(cases[2].line), cases[2]);
    check(ParseFailure<DRArena>(cases[3].line), cases[3]);
    check(ParseFailure<DRDecorate>(cases[4].line), cases[4]);
    check(ParseFailure<DRRole>(cases[5].line), cases[5]);
    check(ParseFailure<DRArena>(cases[6].line), cases[6]);
}

TEST(DataRowText, NumbersAcceptPlatformLeniencyOnly) {
    EXPECT_EQ(ColumnParse::Int(" +12 "), 12);
    EXPECT_EQ(ColumnParse::Int("-3"), -3);
    EXPECT_FALSE(ColumnParse::Int("12abc"));
    // Too large for a 32-bit int, whose maximum is 2147483647; it is refused, neither wrapped nor
    // clamped.
    EXPECT_FALSE(ColumnParse::Int("99999999999"));
    EXPECT_EQ(ColumnParse::Bool("TRUE"), true);
    EXPECT_EQ(ColumnParse::Double("1.5e3"), 1500.0);
    EXPECT_FALSE(ColumnParse::Float("nan"));
}

// Every row type: text → bytes → row → the same bytes, and the fields survive.
template <typename Row>
class DataRowBinary : public ::testing::Test {};

// Declared without a body, so a type listed in AllRows that has no sample fails to compile.
template <typename Row>
struct Sample;
// The commas in the sample lines stand inside string literals, so the preprocessor does not take
// them for argument separators.
#define KORVATH_SAMPLE(Row, Line) \
    template <>                   \
    struct Sample<Row> {          \
        static std::string Text() { return Line; } \
    };
KORVATH_SAMPLE(DRPara, "\t1\tDefalut_Resource\t1000,10")
KORVATH_SAMPLE(DRRole, "\t11\t3\tTrainee\tT_Head1,T_Body1,T_ArmL1,T_ArmR1,T_LegL1,T_LegR1")
KORVATH_SAMPLE(DRUI, "\t201\t2\t101\tI_Count\tUI.CountTitle\tUI.CountContent\tUI.CountAttr")
KORVATH_SAMPLE(DREntity, "\t1\tGameScene")
KORVATH_SAMPLE(DRScene, "\t1\tMain\t1")
KORVATH_SAMPLE(DRSound, "\t1\tGetCoin\t64\tFalse\t0.8\t0\t100")
KORVATH_SAMPLE(DRMusic, "\t2\tAdventure")
KORVATH_SAMPLE(DRUIForm, "\t5\tSourceBarForm\tMain\tFalse\tTrue")
KORVATH_SAMPLE(DRBuild, "\t2\t2\t12000.75\tI_Fire\tBuild.Fire\t8\tArena_Fire\tFacility_Fire\t180.5\tBuild.FireDesc")
KORVATH_SAMPLE(DRArena, "\t7\t1\t2\t3\t6.5\t1500\t0")
KORVATH_SAMPLE(DRIncome, "\t3\t1\t10\t2\t40\t3")
KORVATH_SAMPLE(DRReception, "\t9\t2\t3.5\t\t7")
KORVATH_SAMPLE(DRRecruit, "\t4\t4\t22.5\t8000")
KORVATH_SAMPLE(DRDecorate, "\t5\t3\t25\tD_Plate\t1.2,1.2,1\tDeco.Plate\t5\tScene\t1.5,0.5\t20\tW_A,W_B")
KORVATH_SAMPLE(DRAssassinate, "\t1\t1\t2\t9\t-3,4\tSection_Street")
KORVATH_SAMPLE(DRTower, "\t1\t2.5,1;3,2;3,1\t2,1;4,0;3,1\t1\t30,5\t6,0.5")
#undef KORVATH_SAMPLE

using AllRows = ::testing::Types<DRPara, DRRole, DRUI, DREntity, DRScene, DRSound, DRMusic, DRUIForm, DRBuild, DRArena,
                                 DRIncome, DRReception, DRRecruit, DRDecorate, DRAssassinate, DRTower>;
// A new row type needs an entry in AllRows as well as a sample: a sample alone compiles, but no
// test runs on it.
TYPED_TEST_SUITE(DataRowBinary, AllRows);

TYPED_TEST(DataRowBinary, RoundTripsThroughTheBinaryEncoding) {
    const TypeParam fromText = ParseText<TypeParam>(Sample<TypeParam>::Text());
    const std::vector<std::uint8_t> bytes = fromText.ToBytes();
    TypeParam fromBytes;
    DataRowParseError error;
    ASSERT_TRUE(fromBytes.ParseDataRow(std::span<const std::uint8_t>(bytes), error)) << error.message;
    EXPECT_EQ(fromBytes.Id(), fromText.Id());
    // Comparing the bytes covers the fields ToBytes writes without a comparison per field.
    EXPECT_EQ(fromBytes.ToBytes(), bytes);

    // A row cut anywhere short fails cleanly instead of reading past its bytes.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        // Cuts run from 0, the empty row, to one byte short of the whole. Each must be refused, so
        // a row type cannot treat its last field as optional in the byte form.
        TypeParam truncated;
        DataRowParseError e;
        EXPECT_FALSE(truncated.ParseDataRow(std::span<const std::uint8_t>(bytes.data(), cut), e)) << "cut at " << cut;
    }
}

TEST(DataRowBinaryEncoding, SevenBitIntegersMatchTheWireForm) {
    struct Case {
        int value;
        std::vector<std::uint8_t> bytes;
    };
    // Seven bits go in each byte, lowest group first, and the high bit says that more follow. 300
    // is 2 * 128 + 44: 44 with the high bit set is 0xac, then 0x02. -1 is written as 32 one bits:
    // four full groups and the last four bits, 0x0f.
    const Case cases[] = {{0, {0x00}}, {127, {0x7f}}, {128, {0x80, 0x01}}, {300, {0xac, 0x02}},
                          {-1, {0xff, 0xff, 0xff, 0xff, 0x0f}}};
    for (const auto& c : cases) {
        BinaryRowWriter w;
        w.Int(c.value);
        EXPECT_EQ(w.Bytes(), c.bytes) << c.value;
        DataRowParseError e;
        BinaryRowReader r(c.bytes, e);
        int v = 0;
        ASSERT_TRUE(r.Int(v));
        EXPECT_EQ(v, c.value);
    }
    // 32 bits fit in five groups, so a fifth byte that still has its high bit set is refused. The
    // reader reports through the error it was constructed with.
    const std::vector<std::uint8_t> tooLong{0xff, 0xff, 0xff, 0xff, 0xff, 0x01};
    DataRowParseError e;
    BinaryRowReader r(tooLong, e);
    int v = 0;
    EXPECT_FALSE(r.Int(v));
    EXPECT_EQ(e.message, "7-bit integer too long");
}

TEST(DataRowBinaryEncoding, BuildBytesCarryTheBinaryOnlyColumns) {
    // The bytes carry no column names, so these calls must follow the field order and types that
    // DRBuild reads. One call left out or of another type would shift the fields after it.
    BinaryRowWriter w;
    w.Int(4);
    w.Int(77);  // Scene
    w.Int(1);
    w.Double(250.25);
    w.String("I_Dart");
    w.String("Build.Dart");
    w.String("Plot3");  // Place
    w.Int(6);
    w.String("Arena_Dart");
    w.String("Facility_Dart");
    w.Float(40);
    w.String("Build.DartDesc");
    DRBuild build;
    DataRowParseError e;
    ASSERT_TRUE(build.ParseDataRow(std::span<const std::uint8_t>(w.Bytes()), e)) << e.message;
    EXPECT_EQ(build.Scene(), 77);
    EXPECT_EQ(build.Place(), "Plot3");
    EXPECT_EQ(build.Cost(), 250.25);
    EXPECT_EQ(build.Desc(), "Build.DartDesc");
}

TEST(DataTableName, PicksTheRowTypeAndTheTableName) {
    EXPECT_EQ(DataTableExtension::ParseDataTableName("Para")->rowTypeName, "Korvath.DRPara");
    EXPECT_EQ(DataTableExtension::ParseDataTableName("Para")->tableName, "");
    EXPECT_EQ(DataTableExtension::ParseDataTableName("Para_Event")->tableName, "Event");
    EXPECT_FALSE(DataTableExtension::ParseDataTableName(""));
    // One underscore separates row type and table name; a second one makes the whole name invalid.
    EXPECT_FALSE(DataTableExtension::ParseDataTableName("Para_A_B"));
}
