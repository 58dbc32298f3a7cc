/*
 * Sends each line to the console through spdlog and to the registered listeners, under two
 * separate thresholds. All settings sit in one LogState guarded by its mutex, so any thread may
 * log or change them. Write decides and prints under the lock but calls listeners after releasing
 * it.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#if defined(__ANDROID__)
#include <spdlog/sinks/android_sink.h>
#endif
#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

namespace Korvath::Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Listener> listeners;
    int nextHandle = 1;
    LogLevel minimum = LogLevel::Debug;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
#if defined(__ANDROID__)
    // An app's standard error goes nowhere on Android: its log is the system's.
    std::shared_ptr<spdlog::logger> logger = spdlog::android_logger_mt("korvath", "Korvath");
#else
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("korvath");
#endif
};

// Built on first use, so logging works even from another file's static initialisation.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::map<int, Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (level < s.minimum) return;
        if (s.console && level >= s.consoleLevel) {
            // spdlog loggers drop debug lines by default; the filtering is done by consoleLevel
            // above.
            s.logger->set_level(spdlog::level::debug);
            // Passed as an argument, so braces in the message are not read as format fields.
            s.logger->log(ToSpd(level), "{}", message);
        }
        // Calling from a copy lets a listener log or add and remove listeners without locking the
        // mutex twice. In return, a listener removed on another thread may still get a line
        // already under way. Handles rise, so the map's order is the order of registration.
        listeners = s.listeners;
    }
    for (auto& [handle, listener] : listeners) listener(level, message);
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const int handle = s.nextHandle++;
    s.listeners.emplace(handle, std::move(listener));
    return handle;
}

void Log::RemoveListener(int handle) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(handle);
}

void Log::SetMinimumLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.minimum = level;
}

void Log::SetConsoleLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

}  // namespace Korvath::Engine
