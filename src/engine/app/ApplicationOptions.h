// What the command line sets. Some options are served by other modules (data
// folder, language, reset, record and replay); the shell only carries them.
#pragma once

#include "engine/core/Log.h"
#include "engine/render/ScreenFit.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Korvath::Engine {

// How the desktop stands in for the native side's reward videos: they never
// answer (as on a machine without an ad network), are watched, or fail.
enum class DesktopAdAnswer { None, Succeed, Fail };

struct ApplicationOptions {
    bool headless = false;
    // What reaches the console: info and above unless -q (warnings) or -v (debug).
    LogLevel logLevel = LogLevel::Info;
    std::optional<double> seconds;  // game seconds to play (after any catch-up), then exit
    std::uint64_t seed = 1;
    // The time the school ran alone before this start, in place of what the saved
    // mark tells: a stated absence plays the same frames on any machine, however
    // long the start-up took (the mark counts the wall clock up to the catch-up).
    std::optional<double> awaySeconds;
    double timeScale = 1;
    std::string screenshotPath;     // with screenshotAt: render offscreen, save, exit
    double screenshotAt = 0;
    int screenshotWidth = 1080, screenshotHeight = 1920;  // also the screen of a headless run
    // What a notch or rounded corners take from each edge, in pixels of the
    // screenshot or the window (a desktop stands in for a phone's cutouts).
    Insets safeArea;
    std::string dataDir;
    std::string language;  // "en", "zh", "zh-CN" or "zh-TW"; empty: settings, then the system locale decide
    bool reset = false;
    std::string recordPath;
    std::string playPath;
    std::string demo;  // empty: the game
    DesktopAdAnswer ads = DesktopAdAnswer::None;
    // Print the wall-clock time of the first frame that shows the scene once the
    // start-up has ended (not one under the whole start-up cover), then exit.
    bool startupReport = false;
    std::string balanceReportDir;  // not empty: write the balance report there instead of playing
    int windowWidth = 540, windowHeight = 960;
    std::string assetsDir = "assets";            // where fonts/ and Game/ are
    std::string generatedAssetsDir = "assets";   // where the build put the atlases (SpriteAtlas/)
};

}  // namespace Korvath::Engine
