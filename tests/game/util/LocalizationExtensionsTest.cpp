/*
 * Covers the number format used for float parameters and the helpers that give a text its term and
 * parameters. After each helper call the text is read straight away, with no frame in between.
 */
#include "game/util/LocalizationExtensions.h"

#include "../flow/GameHarness.h"
#include "engine/scene/Node.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/util/Localize.h"

#include <gtest/gtest.h>

using namespace Korvath;

TEST(LocalizationExtensions, FloatParametersUseGroupedDigitsWithoutALeadingZero) {
    // Digits are grouped in threes and at most two decimals remain: 1234567.891 becomes
    // 1,234,567.89, and 0.005 rounds up to .01.
    const struct {
        double value;
        const char* text;
    } cases[] = {{1234.5, "1,234.5"}, {0.5, ".5"}, {0, ""}, {999, "999"}, {1000, "1,000"}, {1234567.891, "1,234,567.89"},
                 {-0.5, "-.5"}, {-12345, "-12,345"}, {0.005, ".01"}};
    for (const auto& c : cases) EXPECT_EQ(LocalizationExtensions::FormatGrouped(c.value), c.text) << c.value;
}

TEST(LocalizationExtensions, TermsAndParametersRelocalizeTheTextAtOnce) {
    Testing::GameHarness game("localization");
    std::string error;
    // The table is separated by tabs, with the languages in its header. The placeholder names the
    // kind of parameter that fills it, such as {Int} for SetParameterValueInt.
    ASSERT_TRUE(GameEntry::Localization().ParseData("Term\ten\tzh-CN\nDesk\tDesk {Int}\t{String}号前台\nPrice\tCosts {Float}\t{Float}\n",
                                                    "Terms", error))
        << error;
    Engine::Node root("Form");
    auto& title = root.CreateChild("Title").AddComponent<Engine::Text>();
    LocalizationExtensions::SetTerm(title, "Desk");
    LocalizationExtensions::SetParameterValueInt(title, 3);
    EXPECT_EQ(title.GetText(), "Desk 3");
    LocalizationExtensions::SetParameterValueInt(title, 4);
    EXPECT_EQ(title.GetText(), "Desk 4") << "a parameter set again replaces its value";
    // The test never adds a Localize component itself; SetTerm and the parameter helpers have to
    // provide it.
    EXPECT_EQ(title.GetNode().GetComponent<Localize>()->Parameters().size(), 1u);

    // The same helpers must also work on a TextMesh, not just on a UI text.
    auto& price = root.CreateChild("Price").AddComponent<Engine::TextMesh>();
    LocalizationExtensions::SetTerm(price, "Price");
    LocalizationExtensions::SetParameterValueFloat(price, 1234.5f);
    EXPECT_EQ(price.Text(), "Costs 1,234.5");
    EXPECT_THROW(LocalizationExtensions::SetParameterValueDecimal(price, 1, nullptr), std::invalid_argument);
}
