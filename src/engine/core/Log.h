// The one log of the process, over spdlog. Messages are the fixed texts the game
// defines; listeners let tests and the on-screen console see every line in order.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace Korvath::Engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) { Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...)); }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) { Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...)); }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) { Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...)); }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) { Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...)); }

    // Returns a handle for RemoveListener. Listeners run on the caller's thread.
    static int AddListener(Listener listener);
    static void RemoveListener(int handle);
    // Lines below this level are dropped before they reach spdlog or listeners.
    static void SetMinimumLevel(LogLevel level);
    // Lines below this level still reach listeners but are not printed (info by
    // default; the command line's -q and -v move it).
    static void SetConsoleLevel(LogLevel level);
    // Quiet keeps listeners but stops printing to the console (tests, benchmarks).
    static void SetConsoleEnabled(bool enabled);
};

}  // namespace Korvath::Engine
