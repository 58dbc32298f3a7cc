/*
 * Decides what a simulated player does next, from a school, its coins and the plots it may build
 * on. Choose lists the current offers and picks one by the player's style, while ChooseBoost
 * applies one rule for every style and names the video to watch. Both weigh an option by comparing
 * estimated coins per second before and after it on a copy, so neither changes the school or
 * spends anything. An empty result can mean waiting for a dearer target as well as having nothing
 * worth taking.
 */
#include "game/balance/ScriptedPlayer.h"

#include "game/save/BoostState.h"
#include "game/save/IncomeEstimate.h"
#include "game/save/SchoolInfo.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace Korvath {
namespace {

constexpr std::array<std::pair<PlayerStyle, std::string_view>, 3> Names{{
    {PlayerStyle::Cheapest, "cheapest"}, {PlayerStyle::BestValue, "best-value"}, {PlayerStyle::ArenaSaver, "arena-saver"}}};

// Both estimates must leave boosts out: now has to come from the overload without a BoostState, or
// the difference would mix boosted and plain income.
double Gain(const SchoolInfo& school, const Offer& offer, double now) {
    return IncomeEstimate::CoinsPerSecond(SchoolOffers::After(school, offer)) - now;
}

AdType VideoOf(BoostKind kind) {
    switch (kind) {
    case BoostKind::DoubleIncome: return AdType::DoubleIncome;
    case BoostKind::MoreRecruit: return AdType::MoreRecruit;
    case BoostKind::FastRegister: return AdType::FastRegister;
    }
    return AdType::DoubleIncome;
}

// An unaffordable pick becomes nothing rather than a cheaper substitute, which is how a player
// saves up.
std::optional<Offer> BuyableNow(const Offer& offer, double coins) {
    if (offer.price <= coins) return offer;
    return std::nullopt;
}

// The cheapest offer that earns more, else (nothing earns more) the cheapest at all.
std::optional<Offer> Cheapest(const SchoolInfo& school, const std::vector<Offer>& offers, double coins) {
    const double now = IncomeEstimate::CoinsPerSecond(school);
    const Offer* best = nullptr;
    // The small threshold keeps rounding noise from counting as a gain. On equal prices the
    // earlier offer in the list stays.
    for (const Offer& offer : offers)
        if (Gain(school, offer, now) > 1e-9 && (best == nullptr || offer.price < best->price)) best = &offer;
    if (best == nullptr)
        for (const Offer& offer : offers)
            if (best == nullptr || offer.price < best->price) best = &offer;
    return best != nullptr ? BuyableNow(*best, coins) : std::nullopt;
}

}  // namespace

std::string_view PlayerStyleName(PlayerStyle style) {
    for (const auto& [s, name] : Names)
        if (s == style) return name;
    return "?";
}

// The match is exact and case-sensitive, and an unknown name gives nothing.
std::optional<PlayerStyle> ParsePlayerStyle(std::string_view name) {
    for (const auto& [s, n] : Names)
        if (n == name) return s;
    return std::nullopt;
}

std::optional<AdType> ScriptedPlayer::ChooseBoost(const SchoolInfo& school, const BoostState& boosts, double coins, std::span<const int> plots) {
    const double now = IncomeEstimate::CoinsPerSecond(school, boosts);
    if (!(now > 0)) return std::nullopt;
    // With WorthPercent at 5 this is 1.05, so income of 100 must reach about 105 with the boost.
    const double worth = 1 + WorthPercent / 100;
    for (const BoostRule& rule : TimedBoosts) {
        if (boosts.Active(rule.kind)) continue;
        // The grant goes to a copy, so the caller's boosts stay as they are.
        BoostState with = boosts;
        with.Grant(rule.kind);
        if (IncomeEstimate::CoinsPerSecond(school, with) >= now * worth) return VideoOf(rule.kind);
    }
    if (boosts.WindfallWait() > 0) return std::nullopt;
    // What the windfall pays is the boost-free estimate's minutes (the reputation's factor aside).
    const double windfall = IncomeEstimate::CoinsPerSecond(school) * 60 * WindfallMinutes;
    const double plain = IncomeEstimate::CoinsPerSecond(school);
    // At 10 coins per second, an offer must add about 0.5 per second, and cost more than the coins
    // held but no more than coins plus windfall.
    for (const Offer& offer : SchoolOffers::List(school, plots))
        if (offer.price > coins && offer.price <= coins + windfall && Gain(school, offer, plain) >= plain * (worth - 1)) return AdType::Windfall;
    return std::nullopt;
}

std::optional<Offer> ScriptedPlayer::Choose(const SchoolInfo& school, double coins, std::span<const int> plots) const {
    const std::vector<Offer> offers = SchoolOffers::List(school, plots);
    if (offers.empty()) return std::nullopt;
    switch (m_Style) {
    case PlayerStyle::Cheapest: return Cheapest(school, offers, coins);
    case PlayerStyle::ArenaSaver: {
        const Offer* arena = nullptr;
        for (const Offer& offer : offers)
            if (offer.kind == OfferKind::BuildArena && (arena == nullptr || offer.price < arena->price)) arena = &offer;
        // The first arena is all a new school can buy; later ones are saved for
        // once they are within reach.
        const bool saving = arena != nullptr && (!school.Arenas || school.Arenas->empty() ||
                                                 arena->price <= coins + IncomeEstimate::CoinsPerSecond(school) * SaveSeconds);
        // While saving, cheaper offers are ignored. With 300 coins and 10 per second, an arena at
        // 500 is saved for, one at 501 is not yet.
        if (saving) return BuyableNow(*arena, coins);
        return Cheapest(school, offers, coins);
    }
    case PlayerStyle::BestValue: {
        const double now = IncomeEstimate::CoinsPerSecond(school);
        // With 100 coins and 5 per second the reach is 200. An offer at 180 adding 9 (0.05 per
        // coin) beats one at 50 adding 2 (0.04), so the player waits for it.
        const double reach = coins + now * LookAheadSeconds;
        const Offer* best = nullptr;
        double bestValue = 0;
        for (const Offer& offer : offers) {
            if (offer.price > reach) continue;
            // A school without an arena earns nothing: its first arena is worth everything.
            const double value = offer.price > 0 ? Gain(school, offer, now) / offer.price : 0;
            if (best == nullptr || value > bestValue) {
                best = &offer;
                bestValue = value;
            }
        }
        // Cheapest searches the whole list again, including offers beyond reach.
        if (best == nullptr || bestValue <= 0) return Cheapest(school, offers, coins);
        return BuyableNow(*best, coins);
    }
    }
    return std::nullopt;
}

}  // namespace Korvath
