/*
 * Records a moment by the wall clock and the boot clock, stores it as JSON, and works out the time
 * between two such marks. SecondsAway reads no clock itself: the caller passes the saved mark and
 * the present one, and the boot id decides which clock is believed.
 */
#include "game/save/AwayClock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>

namespace Korvath {
namespace {

// If the file cannot be read the id stays empty, which makes SecondsAway use the wall clock.
std::string ReadBootId() {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id;
}

double BootSeconds() {
    timespec now{};
    // CLOCK_BOOTTIME also counts the time the device is suspended, which CLOCK_MONOTONIC on Linux
    // leaves out; a sleeping phone must still count as time away.
    if (::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

std::string AwayMark::ToText() const {
    return nlohmann::ordered_json{{"wall", wallSeconds}, {"boot", bootId}, {"uptime", bootSeconds}}.dump();
}

std::optional<AwayMark> AwayMark::FromText(std::string_view text) {
    // With exceptions turned off, a broken text gives a discarded value, which the object test
    // below refuses.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("wall") || !json["wall"].is_number_integer()) return std::nullopt;
    // Above the int64 range the number would wrap into some other time.
    if (json["wall"].is_number_unsigned() &&
        json["wall"].get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    AwayMark mark;
    mark.wallSeconds = json["wall"].get<std::int64_t>();
    // Only the wall time is required. A missing or mistyped boot id or uptime keeps its default
    // and the mark remains usable.
    if (const auto boot = json.find("boot"); boot != json.end() && boot->is_string()) mark.bootId = boot->get<std::string>();
    if (const auto uptime = json.find("uptime"); uptime != json.end() && uptime->is_number()) mark.bootSeconds = uptime->get<double>();
    return mark;
}

AwayMark AwayMark::Now() {
    const auto wall = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return {wall.count(), ReadBootId(), BootSeconds()};
}

namespace AwayClock {

double SecondsAway(const std::optional<AwayMark>& saved, const AwayMark& now) {
    if (!saved) return 0;
    // In doubles: two marks at the ends of the int64 range are 2^64 apart.
    const double wall = static_cast<double>(now.wallSeconds) - static_cast<double>(saved->wallSeconds);
    if (wall <= 0) return 0;
    if (!saved->bootId.empty() && saved->bootId == now.bootId) {
        const double boot = now.bootSeconds - saved->bootSeconds;
        // In one boot, 3600 s by the wall and 3500 by the boot clock gives 3500. A wall clock
        // moved 10 hours ahead during 60 s differs by 35940, over the cap of 28800, and gives 0.
        if (!std::isfinite(boot) || boot < 0 || std::abs(wall - boot) > CapSeconds) return 0;
        return std::min(boot, CapSeconds);
    }
    // Restarted since (or no boot clock): the wall clock is all there is.
    return std::min(wall, CapSeconds);
}

}  // namespace AwayClock

}  // namespace Korvath
