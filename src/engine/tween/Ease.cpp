/*
 * Maps tween progress to an eased value and looks eases up by name. EaseValue pins both ends and
 * evaluates one formula per ease in between, while ParseEase searches the name table. A new ease
 * needs both a case in the switch and a row in the table.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace Korvath::Engine {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
// Sets how far the Back eases overshoot: InBack at t = 0.5 gives 2.70158 / 8 - 1.70158 / 4, about
// -0.088.
constexpr float C1 = 1.70158f;
constexpr float C2 = C1 * 1.525f;
constexpr float C3 = C1 + 1;
constexpr float C4 = 2 * Pi / 3;

// Four parabolas that meet at 1. Since n equals d * d, the first reaches exactly 1 at t = 1 / d;
// the later ones dip to 0.75, 0.9375 and 0.984375.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Keep the size equal to the number of rows: a spare slot would have an empty name, which
// ParseEase would match for empty input.
constexpr std::array<std::pair<std::string_view, Ease>, 16> Names{{
    {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack}, {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
    {"OutBounce", Ease::OutBounce}, {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
}};
}  // namespace

float EaseValue(Ease ease, float t) {
    // Ends are returned exactly because some formulas miss them: OutElastic would give about
    // 1.0005 at t = 1. Between the ends, Back and Elastic values can leave [0, 1], so callers must
    // not assume that range.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InBack: return C3 * t * t * t - C1 * t * t;
        case Ease::OutBack: return 1 + C3 * std::pow(t - 1, 3.0f) + C1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((C2 + 1) * 2 * t - C2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((C2 + 1) * (t * 2 - 2) + C2) + 2) / 2;
        case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * C4);
        case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * C4) + 1;
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InSine: return 1 - std::cos(t * Pi / 2);
        case Ease::OutSine: return std::sin(t * Pi / 2);
        case Ease::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
    }
    return t;
}

// The match is exact and case-sensitive; an unknown name gives nullopt, leaving the fallback to
// the caller.
std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [n, e] : Names)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace Korvath::Engine
