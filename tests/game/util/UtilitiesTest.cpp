/*
 * Checks the number and text helpers through tables of inputs and the exact strings expected.
 * FormatFloatValue gives short amounts for display and cuts digits off, while FormatAmount writes
 * plain decimals, rounds to two places and is read back by ParseAmount. Text::Format fills
 * numbered placeholders.
 */
#include "game/util/Utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Korvath;

TEST(FormatFloatValue, ShowsCompactAmountsCutToOneDecimal) {
    struct Case {
        double value;
        const char* shown;
    };
    // From 1 up, digits are cut: 999999 is 999.999k and shows 999.9k, where rounding would give
    // 1000k. Below 1, two decimals are kept and rounded, so 0.456 gives 0.46. After t the suffix
    // is a pair of letters that advances every factor of 1000: 1e15 is aa, 1e90 is 25 steps on at
    // az, and 1e93 carries to ba.
    const Case cases[] = {
        {0, "0"},          {0.456, "0.46"},      {0.5, "0.5"},       {1, "1"},          {999, "999"},
        {999.99, "999.9"}, {1000, "1k"},         {1500, "1.5k"},     {999999, "999.9k"}, {999999.9, "999.9k"},
        {123456789, "123.4m"}, {1e6, "1m"},      {1e9, "1b"},        {1e12, "1t"},      {1e15, "1aa"},
        {1e18, "1ab"},     {1e90, "1az"},        {1e93, "1ba"},      {2.5e15, "2.5aa"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utilities::FormatFloatValue(c.value), c.shown) << c.value;
}

TEST(FormatFloatValue, ChineseCountsInMyriadsWithFourDigitsAtMostCutNotRounded) {
    using Framework::Language;
    struct Case {
        double value;
        const char* simplified;
        const char* traditional;
    };
    // Decimals shrink as the whole part grows: 1.23, 12.34, 123.4, then 1234, all cut. Units
    // change every 10000, and past 9999万亿 a cut mantissa with an exponent takes over.
    const Case cases[] = {
        {0.456, "0.46", "0.46"},
        {999.99, "999.9", "999.9"},
        {1500, "1500", "1500"},
        {9999, "9999", "9999"},
        {9999.99, "9999", "9999"},
        {10000, "1万", "1萬"},
        {12345, "1.23万", "1.23萬"},
        {15000, "1.5万", "1.5萬"},
        {123456, "12.34万", "12.34萬"},
        {1234567, "123.4万", "123.4萬"},
        {12345678, "1234万", "1234萬"},
        {99999999, "9999万", "9999萬"},
        {1e8, "1亿", "1億"},
        {123456789, "1.23亿", "1.23億"},
        {1.29e8, "1.29亿", "1.29億"},
        {1e12, "1万亿", "1萬億"},
        {9.9999e15, "9999万亿", "9999萬億"},
        {1.234e16, "1.23e16", "1.23e16"},
        {1e20, "1e20", "1e20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utilities::FormatFloatValue(c.value, Language::ChineseSimplified), c.simplified) << c.value;
        EXPECT_EQ(Utilities::FormatFloatValue(c.value, Language::ChineseTraditional), c.traditional) << c.value;
        // Passing English explicitly must match the call without a language.
        EXPECT_EQ(Utilities::FormatFloatValue(c.value, Language::English), Utilities::FormatFloatValue(c.value)) << c.value;
    }
    EXPECT_EQ(Utilities::FormatFloatValue(std::numeric_limits<double>::infinity(), Language::ChineseSimplified), "∞");
}

TEST(FormatFloatValue, NonFiniteAmountsShowInfinityInsteadOfGarbage) {
    EXPECT_EQ(Utilities::FormatFloatValue(std::numeric_limits<double>::infinity()), "∞");
    // NaN compares false with every number, so range checks alone would not catch it.
    EXPECT_EQ(Utilities::FormatFloatValue(std::nan("")), "∞");
}

TEST(FormatAmount, WritesZeroHashHashRoundingHalfAwayFromZero) {
    struct Case {
        double value;
        const char* text;
    };
    // Ties are judged on the decimal a value reads as, not on its binary value: 1.005 is stored
    // slightly below the tie yet gives 1.01. Trailing zeros go, so 99.995 carries to 100, and
    // -0.001 loses its sign along with its digits.
    const Case cases[] = {
        {1234.5678, "1234.57"}, {10, "10"},  {0.004, "0"},   {0.005, "0.01"}, {0.125, "0.13"},
        {2.675, "2.68"},  // stored as 2.67499999…, but it reads 2.675: a tie, away from zero
        {0.285, "0.29"},
        {-2.675, "-2.68"},
        {1.005, "1.01"},
        {-0.125, "-0.13"}, {99.995, "100"}, {0.1 + 0.2, "0.3"}, {1e25, "10000000000000000905969664"},
        {-0.001, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utilities::FormatAmount(c.value), c.text) << c.value;
}

TEST(FormatAmount, ParsesWhatItWritesAndRejectsDamage) {
    EXPECT_EQ(Utilities::ParseAmount(""), 0.0);
    EXPECT_EQ(Utilities::ParseAmount("1234.57"), 1234.57);
    // Large amounts are written out in full, so the digits FormatAmount gives for 1e25 must lead
    // back to the same double.
    EXPECT_EQ(Utilities::ParseAmount("10000000000000000905969664"), 1e25);
    EXPECT_FALSE(Utilities::ParseAmount("12,5"));
    EXPECT_FALSE(Utilities::ParseAmount("abc"));
    // Exponents are refused although they are valid number syntax elsewhere; FormatAmount writes
    // none for 1e25.
    EXPECT_FALSE(Utilities::ParseAmount("1e5"));
    EXPECT_FALSE(Utilities::ParseAmount(" 5"));
}

TEST(TextFormat, FormatsPositionalArgumentsAndRejectsNulls) {
    EXPECT_EQ(Utilities::Text::Format("Trainee [{0}]", -3), "Trainee [-3]");
    EXPECT_EQ(Utilities::Text::Format("{0}{1}", "+", "100"), "+100");
    EXPECT_EQ(Utilities::Text::Format("{1}-{0}", 1, 2), "2-1");
    EXPECT_THROW((void)Utilities::Text::Format(nullptr, 1), std::invalid_argument);
    Utilities::Text::ArgumentList args;
    args.push_back(7);
    // A pointer to a list is spread into its elements, so {0} is the 7 and not the pointer.
    EXPECT_EQ(Utilities::Text::Format("x{0}", &args), "x7");
    // The cast gives the null the list pointer's type, so it is taken as a missing list rather
    // than as an argument.
    EXPECT_THROW((void)Utilities::Text::Format("x{0}", static_cast<const Utilities::Text::ArgumentList*>(nullptr)),
                 std::invalid_argument);
}
