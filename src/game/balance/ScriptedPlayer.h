// The three players of the balance report. Each looks at what the school could
// buy and picks at most one thing to buy now; the report asks again while it
// keeps buying.
//   Cheapest   — the cheapest item that raises the school's earnings, when it
//                can pay for it (the impatient tapper);
//   BestValue  — of what it could pay for within 20 seconds, the best gain in
//                earnings per coin, waiting for it if need be;
//   ArenaSaver — shops like Cheapest, but once the next arena is within 20
//                seconds' earnings it saves for it and buys nothing else.
// All three take boosts alike, as a player who watches reward videos does: a
// timed boost whenever it is not running and would raise the earnings by
// WorthPercent or more, and a windfall when it pays for an offer worth
// WorthPercent that the coins do not reach yet (the game offers one a
// WindfallMinutes). They pay with jade while it lasts.
#pragma once

#include "game/balance/SchoolOffers.h"
#include "game/platform/AdType.h"

#include <optional>
#include <span>
#include <string_view>

namespace Korvath {

class BoostState;

enum class PlayerStyle { Cheapest, BestValue, ArenaSaver };

[[nodiscard]] std::string_view PlayerStyleName(PlayerStyle style);
[[nodiscard]] std::optional<PlayerStyle> ParsePlayerStyle(std::string_view name);

class ScriptedPlayer {
public:
    static constexpr double LookAheadSeconds = 20;
    static constexpr double SaveSeconds = 20;
    // A boost, or an offer a windfall pays for, is worth it from this rise of income on (%).
    static constexpr double WorthPercent = 5;

    explicit ScriptedPlayer(PlayerStyle style) : m_Style(style) {}

    [[nodiscard]] PlayerStyle Style() const { return m_Style; }
    // What to buy now with coins, or nothing (waiting, or nothing worth it).
    [[nodiscard]] std::optional<Offer> Choose(const SchoolInfo& school, double coins, std::span<const int> plots) const;
    // The boost to take now, or nothing.
    [[nodiscard]] static std::optional<AdType> ChooseBoost(const SchoolInfo& school, const BoostState& boosts, double coins, std::span<const int> plots);

private:
    PlayerStyle m_Style;
};

}  // namespace Korvath
