/*
 * Loads one small Para table and reads its rows through the typed readers of SchoolParameters,
 * checking the value returned and the errors the host collected. Each case holds its read as a
 * function, so that it runs inside the loop, after the error list has been cleared. The same loop
 * can then check readers with different result types, all turned into a list of doubles.
 */
#include "../GameTestHost.h"
#include "game/data/DRPara.h"
#include "game/data/SchoolParameters.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

using namespace Korvath;

// Every parameter the school reads goes through one reader with one rule: a value
// it cannot read is an error naming the table, the row, the column and the value,
// and the whole fallback is used.
TEST(SchoolParameters, OneRuleForEveryRowItCannotRead) {
    Testing::GameTestHost host({.name = "korvath-parameters-test"});
    Testing::LoadTable<DRPara>("Para",
                               "\t1\tPair\t0.8,0.1\n"
                               "\t2\tOne\t0.8\n"
                               "\t3\tThree\t1,2,3\n"
                               "\t4\tWords\ta,b\n"
                               "\t5\tHalfEmpty\t0.8,\n"
                               "\t6\tCount\t7\n"
                               "\t7\tFraction\t2.5\n");
    struct Case {
        const char* row;
        std::function<std::vector<double>()> read;
        std::vector<double> expected;
        bool error;
    };
    // The fallback values -1 and -2 appear nowhere in the table, so a partly used fallback would
    // show: the row One must give -1, -2 and not 0.8, -2.
    const auto pair = [](const char* row) {
        return [row] {
            const auto n = SchoolParameters::Numbers<2>(row, {-1, -2});
            return std::vector<double>(n.begin(), n.end());
        };
    };
    // Fraction is read twice: 2.5 is an error for Int, which does not round it, and a valid value
    // for Float.
    const std::vector<Case> cases{
        {"Pair", pair("Pair"), {0.8, 0.1}, false},
        {"One", pair("One"), {-1, -2}, true},
        {"Three", pair("Three"), {-1, -2}, true},
        {"Words", pair("Words"), {-1, -2}, true},
        {"HalfEmpty", pair("HalfEmpty"), {-1, -2}, true},
        {"Absent", pair("Absent"), {-1, -2}, true},
        {"Count", [] { return std::vector<double>{double(SchoolParameters::Int("Count", -1))}; }, {7}, false},
        {"Fraction", [] { return std::vector<double>{double(SchoolParameters::Int("Fraction", -1))}; }, {-1}, true},
        {"Fraction", [] { return std::vector<double>{SchoolParameters::Float("Fraction", -1)}; }, {2.5}, false},
        {"Words", [] { return std::vector<double>{SchoolParameters::Double("Words", -1)}; }, {-1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        host.errors.clear();
        const std::vector<double> read = c.read();
        ASSERT_EQ(read.size(), c.expected.size());
        // The tolerance leaves room for float rounding; 0.8 held as a float is off by about
        // 1.2e-8.
        for (std::size_t i = 0; i < read.size(); ++i) EXPECT_NEAR(read[i], c.expected[i], 1e-6);
        if (!c.error) {
            EXPECT_TRUE(host.errors.empty());
            continue;
        }
        // One error per read, not per bad value: the row Words holds two unreadable entries and
        // still logs a single line.
        ASSERT_EQ(host.errors.size(), 1u);
        const std::string& line = host.errors[0];
        EXPECT_NE(line.find("Para table"), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("'") + c.row + "'"), std::string::npos) << line;
        // An absent row has no column to name, so only the table and the row are expected there.
        if (std::string(c.row) != "Absent") EXPECT_NE(line.find("column Value"), std::string::npos) << line;
    }
}
