/*
 * Turns the argument list into a CommandLineResult and prints the help from the same option table.
 * CLI11 splits the line into options and texts; the callbacks registered by the Options
 * constructor then read the texts with the strict parsers and write straight into result.options.
 * A bad value does not stop the parse: it leaves a message in result.error, and the first message
 * stays. Parse turns CLI11's own exceptions into messages too, and last checks the rules that span
 * several options. Parse and Usage each build a table of their own, so no state passes between
 * calls.
 */
#include "engine/app/CommandLine.h"

#include "engine/core/DecimalText.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>
#include <fmt/format.h>

#include <functional>
#include <vector>

namespace Korvath::Engine {

namespace {

// Succeeds only when the whole text is one number. In the integer branch out may already have
// changed when this returns false ("12x" stores 12), so the callers must report the failure rather
// than go on with the value.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        const std::optional<T> value = ParseDecimal<T>(text);
        // The finite check matters to the callers: they test value < 0, and that comparison is
        // false for NaN, so a NaN would otherwise pass as a valid count.
        if (!value || !std::isfinite(*value)) return false;
        out = *value;
        return true;
    } else {
        const char* end = text.data() + text.size();
        // from_chars takes no leading space or plus sign, and no minus sign for an unsigned type,
        // so a seed of "-1" fails here without a range check. Comparing ptr with end rejects
        // trailing characters.
        const auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    // "1080x1920" splits at index 4 into 1080 and 1920. Only the first x splits, so "10x20x30"
    // fails on the height text "20x30". The npos test has to come first because the substr calls
    // rely on a real position.
    return x != std::string_view::npos && ParseNumber(text.substr(0, x), width) &&
           ParseNumber(text.substr(x + 1), height) && width > 0 && height > 0 && width <= 8192 && height <= 8192;
}

// "L,T,R,B": four pixel counts >= 0.
bool ParseInsets(std::string_view text, Insets& out) {
    float v[4] = {};
    for (float& value : v) {
        const std::size_t comma = text.find(',');
        // Without a comma left, substr(0, npos) is the rest of the text, which is how the fourth
        // number is read.
        if (!ParseNumber(text.substr(0, comma), value) || value < 0) return false;
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        // The first three numbers need a comma after them: "1,2,3" stops here at its third value
        // instead of leaving the fourth at 0.
        if (&value != &v[3] && comma == std::string_view::npos) return false;
    }
    // What follows a fourth comma is still in text, so "1,2,3,4,5" fails with "5" left over. out
    // is written only after this, and a failed parse leaves it as it was.
    if (!text.empty()) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// The codes the texts ship in; the engine knows no more of languages than this.
bool IsLanguage(std::string_view code) { return code == "en" || code == "zh" || code == "zh-CN" || code == "zh-TW"; }

// Every option is described once here; Parse reads with it and Usage prints it.
// Values are taken as text and read by the strict rules above, so a malformed
// number is named rather than guessed at.
struct Options {
    CLI::App app{"korvath: a fighting school to run, and three mini-games", "korvath"};
    CommandLineResult result;
    // Presence needs its own flag: 0 is both the default of screenshotAt and a valid --at value.
    bool haveAt = false;

    Options() {
        // The callbacks hold this reference or the this pointer, so an Options object must stay
        // where it was built for as long as its app may parse.
        ApplicationOptions& o = result.options;
        app.set_help_flag();  // --help is answered like any flag, after a whole valid line
        app.allow_extras();   // to name the first unknown word ourselves
        // Options copy these defaults when they are added, so this has to come before the first of
        // them.
        app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        app.add_flag("-h,--help", result.help, "show this help and exit");
        app.add_flag("--version", result.version, "print the version and exit");
        // Quiet and verbose write the same field; Parse rejects a line that has both.
        app.add_flag_function("-q,--quiet", [&o](std::int64_t) { o.logLevel = LogLevel::Warning; }, "log only warnings and errors");
        app.add_flag_function("-v,--verbose", [&o](std::int64_t) { o.logLevel = LogLevel::Debug; }, "log debug lines too (the default is info)");
        app.add_flag("--headless", o.headless, "no window, no sound; run as fast as possible");
        Value("--seconds", "N", "run N seconds of game time after any catch-up of the time away, then exit", [&o, this](std::string_view v) {
            double s = 0;
            if (!ParseNumber(v, s) || s < 0) return Bad("--seconds", v, "a number of seconds >= 0");
            // Set only after the check. The optional stays empty when --seconds is absent or bad,
            // which keeps "--seconds 0" distinct from no limit given.
            o.seconds = s;
        });
        Value("--away", "N", "play N seconds away (at most eight hours) at the start, instead of the time since the game was last seen",
              [&o, this](std::string_view v) {
                  double s = 0;
                  // Only the lower bound is tested here; a larger number is stored as given.
                  if (!ParseNumber(v, s) || s < 0) return Bad("--away", v, "a number of seconds >= 0");
                  o.awaySeconds = s;
              });
        Value("--seed", "N", "seed of the random source (default 1)", [&o, this](std::string_view v) {
            if (!ParseNumber(v, o.seed)) Bad("--seed", v, "a whole number >= 0");
        });
        Value("--time-scale", "X", "game speed factor (default 1)", [&o, this](std::string_view v) {
            if (!ParseNumber(v, o.timeScale) || o.timeScale < 0) Bad("--time-scale", v, "a number >= 0");
        });
        Value("--screenshot", "FILE", "render offscreen and write the frame as PNG (needs --at)", [&o, this](std::string_view v) {
            o.screenshotPath = v;
            // An empty path is how the later checks recognise that no screenshot was asked for, so
            // an empty file name has to be an error of its own.
            if (v.empty()) Bad("--screenshot", v, "a file name");
        });
        Value("--at", "SECONDS", "game time of the screenshot", [&o, this](std::string_view v) {
            haveAt = true;
            if (!ParseNumber(v, o.screenshotAt) || o.screenshotAt < 0) Bad("--at", v, "a number of seconds >= 0");
        });
        Value("--size", "WxH", "screen of a screenshot or a headless run (default 1080x1920)", [&o, this](std::string_view v) {
            if (!ParseSize(v, o.screenshotWidth, o.screenshotHeight)) Bad("--size", v, "a size WxH (1 to 8192)");
        });
        Value("--safe-area", "L,T,R,B", "pixels a notch or rounded corners take from each edge", [&o, this](std::string_view v) {
            if (!ParseInsets(v, o.safeArea)) Bad("--safe-area", v, "four pixel counts L,T,R,B");
        });
        Value("--data-dir", "DIR", "where saved progress and settings live", [&o](std::string_view v) { o.dataDir = v; });
        Value("--lang", "en|zh|zh-TW",
              "language of the texts: English, Simplified or Traditional Chinese (default: the one chosen in settings, "
              "else the system's, else English)",
              [&o, this](std::string_view v) {
                  o.language = v;
                  // Exact, case-sensitive match: "EN" is refused. The code is stored before the
                  // test, so it counts only when error is empty.
                  if (!IsLanguage(v)) Bad("--lang", v, "en, zh (zh-CN) or zh-TW");
              });
        app.add_flag("--reset", o.reset, "delete the saved progress (asks on the terminal first)");
        Value("--record", "FILE", "record the input of this run to FILE", [&o](std::string_view v) { o.recordPath = v; });
        Value("--play", "FILE", "replay recorded input from FILE", [&o](std::string_view v) { o.playPath = v; });
        Value("--demo", "NAME", "show a demo scene instead of the game (engine, ui, systems)", [&o](std::string_view v) { o.demo = v; });
        Value("--ads", "succeed|fail|none", "how reward videos answer on a desktop (default none)", [&o, this](std::string_view v) {
            if (v == "succeed") o.ads = DesktopAdAnswer::Succeed;
            else if (v == "fail") o.ads = DesktopAdAnswer::Fail;
            else if (v == "none") o.ads = DesktopAdAnswer::None;
            else Bad("--ads", v, "succeed, fail or none");
        });
        app.add_flag("--startup-report", o.startupReport, "print when the first frame that shows the main scene (no longer under the whole start-up cover) was drawn, then exit");
        Value("--balance-report", "DIR",
              "play fresh schools headless with scripted players for --seconds (default eight hours) and write a CSV "
              "and an SVG plot to DIR",
              [&o](std::string_view v) { o.balanceReportDir = v; });
    }

    // Registers an option whose value CLI11 passes on as plain text, leaving the conversion to
    // read. The view given to read points into CLI11's string and is good only during the call, so
    // a callback must copy what it keeps, as the assignments to std::string do.
    void Value(const char* name, const char* what, const char* description, std::function<void(std::string_view)> read) {
        app.add_option_function<std::string>(name, [read = std::move(read)](const std::string& v) { read(v); }, description)
            ->type_name(what);
    }
    void Bad(std::string_view option, std::string_view value, std::string_view what) {
        // Later complaints are dropped, so the user sees one message, such as "option --seed:
        // 'abc' is not a whole number >= 0".
        if (result.error.empty()) result.error = fmt::format("option {}: '{}' is not {}", option, value, what);
    }
};

}  // namespace

std::string CommandLine::Usage() {
    Options options;
    return options.app.help();
}

CommandLineResult CommandLine::Parse(std::span<const std::string_view> args) {
    Options parser;
    // Refers into the local parser; the return statements copy it out before parser is destroyed.
    CommandLineResult& result = parser.result;
    // CLI11 reads its arguments last to first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // ArgumentMismatch and ConversionError derive from ParseError, so their handlers must stand
    // before the general one or they would not be reached.
    try {
        parser.app.parse(reversed);
    } catch (const CLI::ArgumentMismatch& e) {
        // "--seed: 1 required TEXT missing": the option is the text before the colon.
        const std::string what = e.what();
        // The example becomes "option --seed needs a value". If the message had no colon, substr
        // would keep all of it.
        result.error = fmt::format("option {} needs a value", what.substr(0, what.find(':')));
        return result;
    } catch (const CLI::ConversionError& e) {
        // "Could not convert: --headless = perhaps": only flags are converted by the library.
        const std::string what = e.what();
        // In the example the colon is at 17 and " = " at 29, so the name is the 10 characters from
        // 19, "--headless", and the value starts at 32, "perhaps". A message of another shape is
        // passed on unchanged.
        const std::size_t colon = what.find(": "), equals = what.find(" = ");
        if (colon != std::string::npos && equals != std::string::npos && equals > colon)
            result.error = fmt::format("option {}: '{}' is not a flag value (true or false)", what.substr(colon + 2, equals - colon - 2),
                                       what.substr(equals + 3));
        else
            result.error = what;
        return result;
    } catch (const CLI::ParseError& e) {
        result.error = e.what();
        return result;
    }
    // allow_extras let the parse finish with unknown words set aside; they become an error here,
    // after any bad value has had its turn.
    if (result.error.empty() && !parser.app.remaining().empty())
        result.error = fmt::format("unknown option '{}'", parser.app.remaining().front());
    const ApplicationOptions& o = result.options;
    // These two checks make --screenshot and --at a pair: either one alone is an error. They test
    // for an empty error first so as not to replace an earlier message.
    if (result.error.empty() && !o.screenshotPath.empty() && !parser.haveAt) result.error = "--screenshot needs --at SECONDS";
    if (result.error.empty() && o.screenshotPath.empty() && parser.haveAt) result.error = "--at needs --screenshot FILE";
    if (result.error.empty() && !o.recordPath.empty() && !o.playPath.empty())
        result.error = "--record and --play cannot be used together";
    // count is asked because logLevel holds only one level and cannot show that both flags were
    // given.
    if (result.error.empty() && parser.app.count("--quiet") > 0 && parser.app.count("--verbose") > 0)
        result.error = "-q and -v cannot be used together";
    return result;
}

}  // namespace Korvath::Engine
