#include "engine/app/CommandLine.h"

#include "engine/core/DecimalText.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>
#include <fmt/format.h>

namespace Korvath::Engine {

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        const std::optional<T> value = ParseDecimal<T>(text);
        if (!value || !std::isfinite(*value)) return false;
        out = *value;
        return true;
    } else {
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    return x != std::string_view::npos && ParseNumber(text.substr(0, x), width) &&
           ParseNumber(text.substr(x + 1), height) && width > 0 && height > 0 && width <= 8192 && height <= 8192;
}

// "L,T,R,B": four pixel counts >= 0.
bool ParseInsets(std::string_view text, Insets& out) {
    float v[4] = {};
    for (float& value : v) {
        const std::size_t comma = text.find(',');
        if (!ParseNumber(text.substr(0, comma), value) || value < 0) return false;
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (&value != &v[3] && comma == std::string_view::npos) return false;
    }
    if (!text.empty()) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace

std::string CommandLine::Usage() {
    return "usage: korvath [options]\n"
           "  --help               show this help and exit\n"
           "  --headless           no window, no sound; run as fast as possible\n"
           "  --seconds N          run N seconds of game time, then exit\n"
           "  --seed N             seed of the random source (default 1)\n"
           "  --time-scale X       game speed factor (default 1)\n"
           "  --screenshot FILE    render offscreen and write the frame as PNG (needs --at)\n"
           "  --at SECONDS         game time of the screenshot\n"
           "  --size WxH           screen of a screenshot or a headless run (default 1080x1920)\n"
           "  --safe-area L,T,R,B  pixels a notch or rounded corners take from each edge\n"
           "  --data-dir DIR       where saved progress and settings live\n"
           "  --lang en|zh         language of the texts (default: the system's, else English)\n"
           "  --reset              delete the saved progress (asks on the terminal first)\n"
           "  --record FILE        record the input of this run to FILE\n"
           "  --play FILE          replay recorded input from FILE\n"
           "  --demo NAME          show a demo scene instead of the game (engine, ui, systems)\n"
           "  --ads succeed|fail|none  how reward videos answer on a desktop (default none)\n"
           "  --startup-report     print when the first main-scene frame was drawn, then exit\n"
           "  --balance-report DIR play fresh schools headless with scripted players for --seconds\n"
           "                       (default two hours) and write a CSV and an SVG plot to DIR\n";
}

CommandLineResult CommandLine::Parse(std::span<const std::string_view> args) {
    CommandLineResult result;
    ApplicationOptions& o = result.options;
    bool haveAt = false;
    for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        const std::string_view arg = args[i];
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= args.size()) {
                result.error = fmt::format("option {} needs a value", arg);
                return {};
            }
            return args[++i];
        };
        const auto bad = [&](std::string_view v, std::string_view what) {
            if (result.error.empty()) result.error = fmt::format("option {}: '{}' is not {}", arg, v, what);
        };
        if (arg == "--help" || arg == "-h") {
            result.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--reset") {
            o.reset = true;
        } else if (arg == "--seconds") {
            double s = 0;
            if (const auto v = value(); !ParseNumber(v, s) || s < 0) bad(v, "a number of seconds >= 0");
            o.seconds = s;
        } else if (arg == "--seed") {
            if (const auto v = value(); !ParseNumber(v, o.seed)) bad(v, "a whole number >= 0");
        } else if (arg == "--time-scale") {
            if (const auto v = value(); !ParseNumber(v, o.timeScale) || o.timeScale < 0) bad(v, "a number >= 0");
        } else if (arg == "--screenshot") {
            o.screenshotPath = value();
            if (o.screenshotPath.empty()) bad(o.screenshotPath, "a file name");
        } else if (arg == "--at") {
            haveAt = true;
            if (const auto v = value(); !ParseNumber(v, o.screenshotAt) || o.screenshotAt < 0) bad(v, "a number of seconds >= 0");
        } else if (arg == "--size") {
            if (const auto v = value(); !ParseSize(v, o.screenshotWidth, o.screenshotHeight)) bad(v, "a size WxH (1 to 8192)");
        } else if (arg == "--safe-area") {
            if (const auto v = value(); !ParseInsets(v, o.safeArea)) bad(v, "four pixel counts L,T,R,B");
        } else if (arg == "--data-dir") {
            o.dataDir = value();
        } else if (arg == "--lang") {
            o.language = value();
            if (result.error.empty() && o.language != "en" && o.language != "zh") bad(o.language, "en or zh");
        } else if (arg == "--record") {
            o.recordPath = value();
        } else if (arg == "--play") {
            o.playPath = value();
        } else if (arg == "--startup-report") {
            o.startupReport = true;
        } else if (arg == "--demo") {
            o.demo = value();
        } else if (arg == "--ads") {
            const std::string_view v = value();
            if (v == "succeed") {
                o.ads = DesktopAdAnswer::Succeed;
            } else if (v == "fail") {
                o.ads = DesktopAdAnswer::Fail;
            } else if (v == "none") {
                o.ads = DesktopAdAnswer::None;
            } else {
                bad(v, "succeed, fail or none");
            }
        } else if (arg == "--balance-report") {
            o.balanceReportDir = value();
        } else {
            result.error = fmt::format("unknown option '{}'", arg);
        }
    }
    if (result.error.empty() && !o.screenshotPath.empty() && !haveAt) result.error = "--screenshot needs --at SECONDS";
    if (result.error.empty() && o.screenshotPath.empty() && haveAt) result.error = "--at needs --screenshot FILE";
    if (result.error.empty() && !o.recordPath.empty() && !o.playPath.empty())
        result.error = "--record and --play cannot be used together";
    return result;
}

}  // namespace Korvath::Engine
