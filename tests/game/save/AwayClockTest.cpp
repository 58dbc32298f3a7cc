/*
 * Checks how long the player counts as away between a saved mark and the present one, each made of
 * a wall-clock second, a boot id and an uptime. Within one boot the uptime decides and the wall
 * clock only has to agree with it; across boots the wall clock alone is used. Results stay between
 * zero and a cap. The marks must also survive being written as text and read back, and text that
 * is not a proper mark has to be refused.
 */
#include "game/save/AwayClock.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace Korvath {
namespace {

constexpr double Hour = 3600;

AwayMark Mark(std::int64_t wall, const char* boot, double uptime) { return {wall, boot, uptime}; }

TEST(AwayClock, TimeAwayFollowsTheBootClockAndIgnoresAMovedWallClock) {
    struct Case {
        const char* name;
        std::optional<AwayMark> saved;
        AwayMark now;
        double expected;
    };
    const AwayMark seen = Mark(1'000'000, "boot-a", 500);
    // Within one boot a large disagreement gives nothing: 48 hours on the wall against 1 hour of
    // uptime is 0, while 3600 against 3597 is drift and the uptime's 3597 is taken. Two empty boot
    // ids do not count as the same boot, or the equal uptimes would make the last case 0 instead
    // of 1800.
    const Case cases[] = {
        {"nothing saved: a first start", std::nullopt, Mark(1'000'000, "boot-a", 600), 0},
        {"no time passed", seen, Mark(1'000'000, "boot-a", 500), 0},
        {"two hours on both clocks", seen, Mark(1'000'000 + 2 * 3600, "boot-a", 500 + 2 * Hour), 2 * Hour},
        {"wall clock set back", seen, Mark(1'000'000 - 60, "boot-a", 500 + 2 * Hour), 0},
        {"wall clock moved two days ahead in one hour", seen, Mark(1'000'000 + 48 * 3600, "boot-a", 500 + Hour), 0},
        {"ten hours on both clocks: the cap", seen, Mark(1'000'000 + 10 * 3600, "boot-a", 500 + 10 * Hour), AwayClock::CapSeconds},
        {"a few seconds of drift between the clocks", seen, Mark(1'000'000 + 3600, "boot-a", 500 + Hour - 3), Hour - 3},
        {"restarted since: the wall clock counts", seen, Mark(1'000'000 + 3 * 3600, "boot-b", 20), 3 * Hour},
        {"restarted, away longer than the cap", seen, Mark(1'000'000 + 30 * 3600, "boot-b", 20), AwayClock::CapSeconds},
        {"restarted, wall clock behind", seen, Mark(1'000'000 - 3600, "boot-b", 20), 0},
        {"no boot id on either side", Mark(1'000'000, "", 0), Mark(1'000'000 + 1800, "", 0), 1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(AwayClock::SecondsAway(c.saved, c.now), c.expected);
    }
}

TEST(AwayClock, MarksAtTheInt64LimitsNeitherOverflowNorCountAsTimeAway) {
    constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    const AwayMark now = Mark(1'767'000'000, "boot-a", 5000);
    struct Case {
        const char* name;
        AwayMark saved;
        AwayMark now;
        double expected;
    };
    // With a mark saved at -2^63, now minus saved does not fit an int64, and signed overflow is
    // undefined in C++. In the last case the wall clocks are 1000 seconds apart, but the uptime
    // runs backwards, so the answer is 0.
    const Case cases[] = {
        {"saved at -2^63, same boot", Mark(Min, "boot-a", 100), now, 0},
        {"saved at -2^63, another boot: the cap", Mark(Min, "boot-b", 100), now, AwayClock::CapSeconds},
        {"saved at 2^63-1: the future", Mark(Max, "boot-b", 100), now, 0},
        {"now at 2^63-1, saved at -2^63", Mark(Min, "boot-b", 0), Mark(Max, "boot-c", 0), AwayClock::CapSeconds},
        {"now at -2^63, saved at 2^63-1", Mark(Max, "boot-b", 0), Mark(Min, "boot-c", 0), 0},
        {"uptime at the double limit", Mark(1'766'999'000, "boot-a", 1.7e308), now, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(AwayClock::SecondsAway(c.saved, c.now), c.expected);
        const auto back = AwayMark::FromText(c.saved.ToText());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->wallSeconds, c.saved.wallSeconds);
    }
    // Beyond the int64 range a mark would wrap into another time: it is no mark.
    EXPECT_FALSE(AwayMark::FromText(R"({"wall":18446744073709551615})").has_value());
    // One above the largest int64; cast, it would read as -2^63, and the 2^64-1 of the check
    // before as -1.
    EXPECT_FALSE(AwayMark::FromText(R"({"wall":9223372036854775808})").has_value());
}

TEST(AwayClock, MarksRoundTripAndAnythingElseReadsAsNoMark) {
    const AwayMark mark = Mark(1'767'000'000, "3f1c9a2e-0000-4000-8000-1234567890ab", 12345.5);
    const std::optional<AwayMark> back = AwayMark::FromText(mark.ToText());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->wallSeconds, mark.wallSeconds);
    EXPECT_EQ(back->bootId, mark.bootId);
    EXPECT_DOUBLE_EQ(back->bootSeconds, mark.bootSeconds);
    for (const char* text : {"", "not json", "[]", "{}", R"({"wall":"yesterday"})", R"({"wall":1.5})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(AwayMark::FromText(text).has_value());
    }
}

TEST(AwayClock, NowReadsBothClocks) {
    const AwayMark now = AwayMark::Now();
    // An uptime put in the wall field by mistake would fall far below this floor.
    EXPECT_GT(now.wallSeconds, 1'700'000'000);
    EXPECT_GT(now.bootSeconds, 0);
    EXPECT_LT(AwayClock::SecondsAway(now, AwayMark::Now()), 1.0) << "a restart at once is no time away";
}

}  // namespace
}  // namespace Korvath
