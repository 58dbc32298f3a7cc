// What each boost costs in jade, and which timed boost a bridge name stands for:
// the boosts screen shows these prices and the session charges them.
#pragma once

#include "game/platform/AdType.h"
#include "game/save/BoostState.h"

#include <optional>

namespace Korvath::BoostPrices {

// The timed boost named like kind (DoubleIncome, MoreRecruit, FastRegister), if any.
[[nodiscard]] inline std::optional<BoostKind> TimedBoostOf(AdType kind) {
    for (const BoostRule& rule : TimedBoosts)
        if (AdTypeName(kind) == rule.name) return rule.kind;
    return std::nullopt;
}

[[nodiscard]] inline double JadePriceOf(AdType kind) {
    if (const std::optional<BoostKind> timed = TimedBoostOf(kind)) return RuleOf(*timed).jadePrice;
    return kind == AdType::Windfall ? WindfallJade : OfflineRewardJade;
}

}  // namespace Korvath::BoostPrices
