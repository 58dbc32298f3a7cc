/*
 * Checks the decimal reader in three ways: against a table of spellings, against std::from_chars
 * on random texts, and by the status it reports. ParseDecimal answers with an optional, while
 * ReadDecimal returns a status and writes the value through a reference. The table and the random
 * texts share one comparison, ExpectSame, so both hold double and float to the same exactness. The
 * random part is built only with libstdc++ and uses fixed seeds.
 */
#include "engine/core/DecimalText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace Korvath::Engine;

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// One text with a result for each type, because their ranges differ: 3.4028236e38 is an ordinary
// double but rounds past the largest float.
struct Case {
    const char* text;
    DecimalForm form;
    std::optional<double> asDouble;  // nullopt: refused
    std::optional<float> asFloat;
};

constexpr DecimalForm G = DecimalForm::General;
constexpr DecimalForm F = DecimalForm::Fixed;

// Refusal for smallness depends on rounding. The smallest double is about 4.94e-324, so 4.9e-324
// rounds to it, while 2e-324 is less than half of it and would become zero. 0e-400 is exactly zero
// and loses nothing, so it is read.
const std::vector<Case> Cases = {
    // What the tables, settings and recordings write.
    {"0", G, 0.0, 0.0f},
    {"1", G, 1.0, 1.0f},
    {"0.8", G, 0.8, 0.8f},
    {"-12.25", G, -12.25, -12.25f},
    {"00012", G, 12.0, 12.0f},
    {"1.", G, 1.0, 1.0f},
    {".5", G, 0.5, 0.5f},
    {"-.5", G, -0.5, -0.5f},
    {"0.0000", G, 0.0, 0.0f},
    {"1e5", G, 1e5, 1e5f},
    {"1E-5", G, 1e-5, 1e-5f},
    {"2.5e+3", G, 2500.0, 2500.0f},
    {"0.1", G, 0.1, 0.1f},
    {"123456.789", G, 123456.789, 123456.789f},
    {"9007199254740993", G, 9007199254740992.0, 9007199254740992.0f},  // 2^53 + 1: ties to even
    {"3.14159265358979323846264338327950288", G, 3.141592653589793, 3.1415927f},
    {"1e22", G, 1e22, 1e22f},
    {"1e23", G, 1e23, 1e23f},
    {"0.000000000000000000000000000001", G, 1e-30, 1e-30f},
    // Subnormals are kept; what rounds to zero or past the largest is refused.
    {"4.9e-324", G, 4.9406564584124654e-324, std::nullopt},
    {"1.4e-45", G, 1.4e-45, 1.40129846e-45f},
    {"2e-324", G, std::nullopt, std::nullopt},
    {"1e-400", G, std::nullopt, std::nullopt},
    {"0e-400", G, 0.0, 0.0f},
    {"3.4028236e38", G, 3.4028236e38, std::nullopt},
    {"1e400", G, std::nullopt, std::nullopt},
    {"1e999999999999999999", G, std::nullopt, std::nullopt},
    // The special values, in any case, whole.
    {"inf", G, Inf, std::numeric_limits<float>::infinity()},
    {"-INFINITY", G, -Inf, -std::numeric_limits<float>::infinity()},
    {"NaN", G, NaN, std::numeric_limits<float>::quiet_NaN()},
    {"nan(abc_1)", G, NaN, std::numeric_limits<float>::quiet_NaN()},
    {"infx", G, std::nullopt, std::nullopt},
    {"infinit", G, std::nullopt, std::nullopt},
    {"nan(", G, std::nullopt, std::nullopt},
    {"nan(a-b)", G, std::nullopt, std::nullopt},
    // Not numbers in the C spelling.
    {"", G, std::nullopt, std::nullopt},
    {"-", G, std::nullopt, std::nullopt},
    {".", G, std::nullopt, std::nullopt},
    {"+1", G, std::nullopt, std::nullopt},
    {" 1", G, std::nullopt, std::nullopt},
    {"1 ", G, std::nullopt, std::nullopt},
    {"--1", G, std::nullopt, std::nullopt},
    {"1..2", G, std::nullopt, std::nullopt},
    {"1,5", G, std::nullopt, std::nullopt},
    {"1e", G, std::nullopt, std::nullopt},
    {"1e+", G, std::nullopt, std::nullopt},
    {"e5", G, std::nullopt, std::nullopt},
    {"1e5x", G, std::nullopt, std::nullopt},
    {"0x1p3", G, std::nullopt, std::nullopt},
    // The fixed form takes no exponent.
    {"1e5", F, std::nullopt, std::nullopt},
    {"-0.25", F, -0.25, -0.25f},
    {"inf", F, Inf, std::numeric_limits<float>::infinity()},
};

template <typename T>
void ExpectSame(const std::optional<T>& got, const std::optional<T>& want, const char* text) {
    // Must come first, as the lines below read both values. A failed ASSERT leaves only this
    // helper; the caller's loop goes on.
    ASSERT_EQ(got.has_value(), want.has_value()) << '"' << text << '"';
    if (!want) return;
    // NaN is unequal even to itself, so it needs its own check. Its sign isn't compared.
    if (std::isnan(*want)) {
        EXPECT_TRUE(std::isnan(*got)) << '"' << text << '"';
    } else {
        EXPECT_EQ(*got, *want) << '"' << text << '"';  // the nearest value, bit for bit
        // 0.0 and -0.0 compare equal, so the line above can't tell them apart.
        EXPECT_EQ(std::signbit(*got), std::signbit(*want)) << '"' << text << '"';
    }
}

}  // namespace

TEST(DecimalText, ReadsTheCSpellingAndRefusesTheRest) {
    for (const Case& c : Cases) {
        ExpectSame(ParseDecimal<double>(c.text, c.form), c.asDouble, c.text);
        ExpectSame(ParseDecimal<float>(c.text, c.form), c.asFloat, c.text);
    }
}

TEST(DecimalText, NegativeZeroKeepsItsSign) {
    EXPECT_TRUE(std::signbit(*ParseDecimal<double>("-0")));
    EXPECT_TRUE(std::signbit(*ParseDecimal<float>("-0.000")));
    EXPECT_FALSE(std::signbit(*ParseDecimal<double>("0")));
}

#if defined(__GLIBCXX__)
// Where the standard library has the floating-point from_chars, random texts
// both short enough for the exact shortcut and long enough for the C library must
// read to the same value.
template <typename T>
void CompareWithFromChars(std::uint32_t seed) {
    std::mt19937 random(seed);
    const auto digits = [&](int count) {
        std::string s;
        for (int i = 0; i < count; ++i) s += static_cast<char>('0' + random() % 10);
        return s;
    };
    for (int n = 0; n < 20000; ++n) {
        // Gives 1 to 25 leading digits, a quarter of them after a minus. Below, half the texts get
        // a point with 0 to 24 digits after it, so "12." occurs too, and a third get an exponent
        // from -45 to 44. Long texts with a high exponent pass the float range but stay within
        // double's.
        std::string text = (random() % 4 == 0 ? "-" : "") + digits(1 + static_cast<int>(random() % 25));
        if (random() % 2) text += "." + digits(static_cast<int>(random() % 25));
        if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 90) - 45);
        T expected{};
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
        // from_chars may stop early and still succeed, so the end is checked as well. A value out
        // of range also becomes nullopt, as ParseDecimal is expected to give.
        const std::optional<T> want =
            ec == std::errc{} && end == text.data() + text.size() ? std::optional<T>(expected) : std::nullopt;
        ExpectSame(ParseDecimal<T>(text), want, text.c_str());
        // Stops at the first wrong text instead of reporting up to 20000. The check covers the
        // whole test, so after a failure for double the float run ends after one text.
        if (testing::Test::HasFailure()) return;
    }
}

TEST(DecimalText, AgreesWithTheStandardLibraryWhereItCanRead) {
    CompareWithFromChars<double>(1);
    CompareWithFromChars<float>(2);
}
#endif

// Too large and too small both count as out of range. The spelling is judged first: 1e400x is no
// number whatever its size, and neither is 1e400 in the fixed form, which takes no exponent.
TEST(DecimalText, TellsANumberOutOfRangeFromNoNumber) {
    const struct {
        const char* text;
        DecimalForm form;
        DecimalStatus status;
    } cases[] = {
        {"1.5", DecimalForm::General, DecimalStatus::Read},
        {"1e400", DecimalForm::General, DecimalStatus::OutOfRange},
        {"-1e400", DecimalForm::General, DecimalStatus::OutOfRange},
        {"1e-400", DecimalForm::General, DecimalStatus::OutOfRange},
        {"1e400", DecimalForm::Fixed, DecimalStatus::NotANumber},
        {"1e400x", DecimalForm::General, DecimalStatus::NotANumber},
        {"abc", DecimalForm::General, DecimalStatus::NotANumber},
        {"", DecimalForm::General, DecimalStatus::NotANumber},
    };
    for (const auto& c : cases) {
        // No row reads as -7, so a write on failure would show.
        double value = -7;
        EXPECT_EQ(ReadDecimal(c.text, value, c.form), c.status) << '"' << c.text << '"';
        if (c.status != DecimalStatus::Read) {
            EXPECT_EQ(value, -7) << "left as it was: \"" << c.text << '"';
        }
    }
    // Ten to the power 400, written out because the fixed form has no exponent; the largest double
    // is about 1.8e308.
    std::string huge = "1" + std::string(400, '0');
    double value = 0;
    EXPECT_EQ(ReadDecimal(huge, value, DecimalForm::Fixed), DecimalStatus::OutOfRange);
}
