// When the player was last seen, and how long the school has run without them
// since. The saved mark is the wall-clock time together with the machine's boot
// and the time since that boot: within one boot the boot clock cannot be set,
// so it tells a real absence from a wall clock that was moved. Time away is
// none when nothing was saved, when the wall clock went backwards, or when it
// moved more than the cap away from the boot clock; otherwise it is the time
// that passed, at most the cap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Korvath {

struct AwayMark {
    std::int64_t wallSeconds = 0;  // seconds since 1970, UTC
    std::string bootId;            // empty where the system does not tell
    double bootSeconds = 0;        // seconds since that boot

    [[nodiscard]] std::string ToText() const;
    // Nothing for a text that is not a mark (a damaged one counts as none).
    [[nodiscard]] static std::optional<AwayMark> FromText(std::string_view text);
    // This moment on this machine.
    [[nodiscard]] static AwayMark Now();
};

namespace AwayClock {

inline constexpr double CapSeconds = 8 * 3600;
inline constexpr std::string_view Key = "AwayClock";

[[nodiscard]] double SecondsAway(const std::optional<AwayMark>& saved, const AwayMark& now);

}  // namespace AwayClock

}  // namespace Korvath
