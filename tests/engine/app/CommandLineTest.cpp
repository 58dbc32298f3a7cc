/*
 * Checks how a list of arguments becomes options, a help or version flag, or an error text. Tests
 * hand string lists to the parser with no program name in front and inspect the returned result.
 * One test sets many options in a single line, one covers the joined form, the log levels and
 * repeated options, and the last runs a table of bad lines against their full messages. No state
 * is shared between calls.
 */
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace Korvath::Engine {
namespace {

// Taking a vector lets a test write its arguments as a braced list, the empty one included. The
// views point at string literals, so they stay valid for as long as a result might refer to them.
CommandLineResult Parse(std::vector<std::string_view> args) { return CommandLine::Parse(args); }

TEST(CommandLine, ReadsEveryOption) {
    // All of these go in one line, so an option that took too many or too few arguments would
    // throw off the ones after it. --play is absent because it cannot be combined with --record.
    const CommandLineResult r =
        Parse({"--headless", "--seconds", "2.5", "--seed", "42", "--away", "900", "--time-scale", "4", "--screenshot", "a.png", "--at",
               "1", "--size", "540x960", "--data-dir", "d", "--lang", "zh", "--reset", "--record", "r.txt", "--demo",
               "engine", "--safe-area", "0,88,0,34.5", "--ads", "fail"});
    ASSERT_EQ(r.error, "");
    const ApplicationOptions& o = r.options;
    EXPECT_TRUE(o.headless && o.reset);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.awaySeconds, 900);
    // Without --away the optional stays empty, which a reader can tell apart from an explicit 0.
    EXPECT_FALSE(Parse({}).options.awaySeconds.has_value()) << "the saved mark tells the time away";
    EXPECT_EQ(o.timeScale, 4);
    EXPECT_EQ(o.screenshotPath, "a.png");
    EXPECT_EQ(o.screenshotAt, 1);
    EXPECT_EQ(std::pair(o.screenshotWidth, o.screenshotHeight), std::pair(540, 960));
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.language, "zh");
    EXPECT_EQ(o.recordPath, "r.txt");
    // The four numbers run left, top, right, bottom. Both 88 and 34.5 have exact float values, so
    // comparing for equality works here.
    EXPECT_EQ(o.safeArea, (Insets{0, 88, 0, 34.5f}));
    EXPECT_EQ(o.ads, DesktopAdAnswer::Fail);
    EXPECT_EQ(Parse({"--ads", "succeed"}).options.ads, DesktopAdAnswer::Succeed);
    // An explicit none has to overwrite the earlier fail; skipping it because it equals the
    // default would leave Fail in place.
    EXPECT_EQ(Parse({"--ads", "fail", "--ads", "none"}).options.ads, DesktopAdAnswer::None);
    EXPECT_EQ(Parse({}).options.ads, DesktopAdAnswer::None) << "no native side, no answer";
    EXPECT_TRUE(Parse({"--play", "p.txt", "--help"}).help);
}

// "--opt value" and "--opt=value" read alike; the log level is info unless -q or -v.
TEST(CommandLine, ValuesAfterAnEqualsSignAndTheLogLevelFlags) {
    const CommandLineResult joined = Parse({"--seconds=5", "--seed=7", "--size=540x960", "--lang=zh-TW", "--safe-area=0,88,0,34"});
    ASSERT_EQ(joined.error, "");
    EXPECT_EQ(joined.options.seconds, 5);
    EXPECT_EQ(joined.options.seed, 7u);
    EXPECT_EQ(joined.options.screenshotWidth, 540);
    EXPECT_EQ(joined.options.language, "zh-TW");
    EXPECT_EQ(joined.options.safeArea, (Insets{0, 88, 0, 34}));
    const std::pair<std::vector<std::string_view>, LogLevel> levels[] = {
        {{}, LogLevel::Info}, {{"-q"}, LogLevel::Warning}, {{"--quiet"}, LogLevel::Warning},
        {{"-v"}, LogLevel::Debug}, {{"--verbose", "--headless"}, LogLevel::Debug},
    };
    // front() must not be called on an empty vector, and the first row has no arguments, so the
    // label falls back to an empty string.
    for (const auto& [args, level] : levels) EXPECT_EQ(Parse(args).options.logLevel, level) << (args.empty() ? "" : args.front());
    EXPECT_TRUE(Parse({"--version"}).version);
    EXPECT_FALSE(Parse({"--headless"}).version);
    // A bare flag means true; the joined form can also switch it off.
    EXPECT_FALSE(Parse({"--headless=false"}).options.headless);
    EXPECT_TRUE(Parse({"--headless=true"}).options.headless);
    // The two spellings set the same option, so order alone decides: 3 is read first, then
    // replaced by 4.
    EXPECT_EQ(Parse({"--seed", "3", "--seed=4"}).options.seed, 4u) << "the last value wins";
}

TEST(CommandLine, RejectsBadLinesWithAMessageNamingTheProblem) {
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
    };
    // Messages are compared whole, so any change of wording must be made here too. A value that
    // starts with a dash is still taken as the value: "--seed -1" complains about -1, not about an
    // unknown option. Numbers must be used up to the end, so 12abc is refused rather than read as
    // 12, and a safe area of three or five counts fails just as a negative one does.
    const std::vector<Case> cases = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"--seed"}, "option --seed needs a value"},
        {{"--seed", "-1"}, "option --seed: '-1' is not a whole number >= 0"},
        {{"--seed", "12abc"}, "option --seed: '12abc' is not a whole number >= 0"},
        {{"--seconds", "nan"}, "option --seconds: 'nan' is not a number of seconds >= 0"},
        {{"--away", "-60"}, "option --away: '-60' is not a number of seconds >= 0"},
        {{"--time-scale", "-2"}, "option --time-scale: '-2' is not a number >= 0"},
        {{"--size", "540x"}, "option --size: '540x' is not a size WxH (1 to 8192)"},
        {{"--lang", "fr"}, "option --lang: 'fr' is not en, zh (zh-CN) or zh-TW"},
        {{"--safe-area", "0,88,0"}, "option --safe-area: '0,88,0' is not four pixel counts L,T,R,B"},
        {{"--safe-area", "0,88,0,1,2"}, "option --safe-area: '0,88,0,1,2' is not four pixel counts L,T,R,B"},
        {{"--safe-area", "0,-1,0,0"}, "option --safe-area: '0,-1,0,0' is not four pixel counts L,T,R,B"},
        {{"--ads", "maybe"}, "option --ads: 'maybe' is not succeed, fail or none"},
        {{"--ads"}, "option --ads needs a value"},
        {{"--screenshot", "a.png"}, "--screenshot needs --at SECONDS"},
        {{"--at", "1"}, "--at needs --screenshot FILE"},
        {{"--record", "a", "--play", "b"}, "--record and --play cannot be used together"},
        {{"--seconds=x"}, "option --seconds: 'x' is not a number of seconds >= 0"},
        {{"--seconds="}, "option --seconds needs a value"},
        {{"stray"}, "unknown option 'stray'"},
        {{"-q", "-v"}, "-q and -v cannot be used together"},
        {{"--headless=perhaps"}, "option --headless: 'perhaps' is not a flag value (true or false)"},
    };
    // Every row needs at least one argument, since front() labels the failing row.
    for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.message) << c.args.front();
}

}  // namespace
}  // namespace Korvath::Engine
