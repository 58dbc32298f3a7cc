// Easing curves for tweens: the usual Penner set, by the names authored data use.
#pragma once

#include <optional>
#include <string_view>

namespace Korvath::Engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic,
    OutBounce,
    InSine, OutSine, InOutSine,
};

// Progress t in [0, 1] to eased progress; 0 → 0 and 1 → 1 for every curve
// (Back and Elastic overshoot in between).
[[nodiscard]] float EaseValue(Ease ease, float t);
[[nodiscard]] std::optional<Ease> ParseEase(std::string_view name);

}  // namespace Korvath::Engine
