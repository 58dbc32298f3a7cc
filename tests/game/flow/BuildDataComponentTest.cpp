/*
 * Feeds a table of build info texts to a fresh component each time and checks both whether a
 * result was parsed and the last line logged. Missing and empty text share one message; broken
 * JSON and JSON whose fields do not fit share another.
 */
#include "game/entry/BuildDataComponent.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace Korvath;

TEST(BuildDataComponent, ParsesTheBuildInfoOrSaysWhyNot) {
    struct Case {
        std::optional<std::string> text;
        bool parsed;
        std::string logged;
    };
    const std::vector<Case> cases{
        {std::nullopt, false, "Build info can not be found or empty."},
        {"", false, "Build info can not be found or empty."},
        {"{ broken", false, "Parse build info failure."},
        {R"({"GameVersion": 7})", false, "Parse build info failure."},
        {R"({"GameVersion":"1.2.0","InternalGameVersion":12,"CheckVersionUrl":"https://example.invalid"})", true, ""},
    };
    Engine::Log::SetConsoleEnabled(false);
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        const int listener = Engine::Log::AddListener([&](Engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        BuildDataComponent buildData;
        buildData.SetBuildInfoTextAsset(c.text);
        buildData.InitBuildInfo();
        // The listener writes into this iteration's local vector, so it has to go before that
        // vector does.
        Engine::Log::RemoveListener(listener);
        EXPECT_EQ(buildData.BuildInfo().has_value(), c.parsed) << c.text.value_or("(none)");
        // Only the last line counts. A parsed case expects an empty string, which is also what an
        // empty list gives.
        EXPECT_EQ(lines.empty() ? "" : lines.back(), c.logged) << c.text.value_or("(none)");
        if (c.parsed) {
            EXPECT_EQ(buildData.BuildInfo()->GameVersion, "1.2.0");
            EXPECT_EQ(buildData.BuildInfo()->InternalGameVersion, 12);
            EXPECT_EQ(buildData.BuildInfo()->CheckVersionUrl, "https://example.invalid");
        }
    }
    Engine::Log::SetConsoleEnabled(true);
}
