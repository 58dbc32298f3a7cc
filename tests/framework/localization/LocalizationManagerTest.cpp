/*
 * Checks how a language is chosen from a command-line value and a system locale, and how terms of
 * a tab-separated text are looked up, filled in and refused. The fixture parses one terms file
 * into a new manager for each test, handing the text straight to ParseData so that no asset has to
 * be loaded. The tests then read terms, switch the language on that manager and read again, which
 * needs no second parse.
 */
#include "framework/localization/LocalizationManager.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Korvath::Framework {
namespace {

// Case, the separator and an encoding suffix make no difference: "ZH-cn" and "zh_CN.UTF-8" give
// the same language. A command line that names a language beats the locale, as "zh-TW" does over
// "zh_CN.UTF-8".
TEST(Language, CommandLineThenSystemLocaleThenEnglish) {
    const struct {
        const char* commandLine;
        const char* locale;
        Language expected;
    } cases[] = {
        {"zh", "en_US.UTF-8", Language::ChineseSimplified},
        {"en", "zh_CN.UTF-8", Language::English},
        {"", "zh_CN.UTF-8", Language::ChineseSimplified},
        {"", "zh-Hans", Language::ChineseSimplified},
        {"fr", "en_GB", Language::English},
        {"", "C", Language::English},
        {"", "", Language::English},
        {"ZH-cn", "", Language::ChineseSimplified},
        {"zh-TW", "zh_CN.UTF-8", Language::ChineseTraditional},
        {"", "zh_TW.UTF-8", Language::ChineseTraditional},
        {"", "zh_HK", Language::ChineseTraditional},
        {"", "zh-MO", Language::ChineseTraditional},
        {"", "zh-Hant", Language::ChineseTraditional},
        {"", "zh-Hans-HK", Language::ChineseSimplified},  // the script wins over the region
        {"", "zh-Hant-CN", Language::ChineseTraditional},
        {"", "zh_SG.UTF-8", Language::ChineseSimplified},
        {"", "zh_TWX", Language::ChineseSimplified},  // no region of that name
    };
    for (const auto& c : cases) EXPECT_EQ(ResolveLanguage(c.commandLine, c.locale), c.expected) << c.commandLine << " / " << c.locale;
}

// The members are declared in the order they need each other: the loader goes into the resources,
// and those with the events into the localization. Reordering them would pass on objects not yet
// constructed.
class LocalizationManagerTest : public ::testing::Test {
protected:
    LocalizationManagerTest() : resources(loader), localization(resources, events) {
        std::ifstream in(std::string(KORVATH_SOURCE_DIR) + "/tests/framework/fixtures/Game/Localization/Terms.txt");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        // An EXPECT because ASSERT returns from its function, which a constructor does not allow.
        EXPECT_TRUE(localization.ParseData(text.str(), "Terms.txt", error)) << error;
    }
    // Does nothing and calls no callback; it is there to give ResourceManager a loader.
    class NoAssets final : public AssetLoader {
        void LoadAsset(const std::string&, int, LoadAssetCallbacks, std::any) override {}
        void UnloadUnusedAssets() override {}
        void Update() override {}
    } loader;
    ResourceManager resources;
    EventManager events;
    LocalizationManager localization;
};

TEST_F(LocalizationManagerTest, TermsInEachLanguageWithNamedParameters) {
    EXPECT_EQ(localization.GetText("Upgrade"), "Upgrade");
    EXPECT_EQ(localization.GetText("Level", {{"Int", "7"}}), "Level 7");
    localization.SetLanguage(Language::ChineseSimplified);
    EXPECT_EQ(localization.GetText("Upgrade"), "升级");
    EXPECT_EQ(localization.GetText("Level", {{"Int", "7"}}), "等级 7");
    // Each occurrence of a known name is replaced, and a name without a value keeps its braces.
    EXPECT_EQ(LocalizationManager::ApplyParameters("{A} and {B} {A}", {{"A", "1"}}), "1 and {B} 1");
}

TEST_F(LocalizationManagerTest, AMissingTermShowsItsNameAndWarnsOnce) {
    int warnings = 0;
    const int listener = Engine::Log::AddListener([&](Engine::LogLevel level, std::string_view text) {
        // Counts by the term's name, so the warnings about other terms, such as OnlyEnglish below,
        // do not disturb the result.
        if (level == Engine::LogLevel::Warning && text.find("Nope") != std::string_view::npos) ++warnings;
    });
    EXPECT_EQ(localization.GetText("Nope"), "Nope");
    EXPECT_EQ(localization.GetText("Nope"), "Nope");
    localization.SetLanguage(Language::ChineseSimplified);
    EXPECT_EQ(localization.GetText("OnlyEnglish"), "OnlyEnglish");  // empty in this language
    // The listener holds a reference to the local counter, so it has to go before the test
    // returns.
    Engine::Log::RemoveListener(listener);
    EXPECT_EQ(warnings, 1);
}

// Lines count from 1 and columns from 0: in "Term, en, fr" the unknown language is column 2. In
// the last case Upgrade stands once in the text but was already loaded by the fixture, which also
// makes it a repeat.
TEST_F(LocalizationManagerTest, MalformedFilesFailWithTheLineAndAddNothing) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Name\ten\n", "Bad.txt: line 1: expected the header Term<TAB>en<TAB>zh-CN"},
        {"Term\ten\tfr\n", "Bad.txt: line 1, column 2 'fr': unknown language"},
        {"Term\ten\nA\ta\tb\n", "Bad.txt: line 2, column 2 'b': more columns than languages"},
        {"Term\ten\nFresh\tx\nUpgrade\tu\n", "Bad.txt: line 3, column 0 'Upgrade': term given twice"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(localization.ParseData(c.text, "Bad.txt", error));
        EXPECT_EQ(error, c.expected);
    }
    // Fresh was a good row ahead of the bad one, so its absence shows that a failing text is
    // dropped whole.
    EXPECT_FALSE(localization.HasTerm("Fresh"));
}

}  // namespace
}  // namespace Korvath::Framework
