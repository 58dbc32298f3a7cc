// What a school can buy next, priced from the loaded tables exactly as the
// screens price it, and buying it the way the screens do: one purchase (price
// and new level in one write), then the same announcement the screen makes, so
// the school, its areas and its trainees react as they would to a tap. The
// balance report's scripted players shop here.
#pragma once

#include "game/data/ArenaType.h"

#include <span>
#include <string>
#include <vector>

namespace Korvath {

class IGameController;
class SchoolInfo;

enum class OfferKind { BuildArena, ArenaAttribute, UpgradeDesk, HireDesk, Recruit };

struct Offer {
    OfferKind kind = OfferKind::BuildArena;
    // The plot (BuildArena), arena slot (ArenaAttribute) or desk; -1 for recruiting.
    int index = -1;
    // BuildArena: the kind built; ArenaAttribute: the attribute raised.
    ArenaType arenaType = ArenaType::None;
    int attribute = -1;
    // The level bought (1 for a build or a hire).
    int level = 1;
    double price = 0;

    // "build Fireball", "income of arena 0 to 11", … for the report.
    [[nodiscard]] std::string Describe() const;
};

namespace SchoolOffers {

// Everything affordable or not that the screens would offer now: a build for
// each kind not yet owned (on the lowest free plot of plots), each attribute of
// each arena below its top level and with its requirement met, each desk below
// its top level, the next desk to hire, and recruiting.
[[nodiscard]] std::vector<Offer> List(const SchoolInfo& school, std::span<const int> plots);

// The school with the offer applied, as the purchase would save it.
[[nodiscard]] SchoolInfo After(const SchoolInfo& school, const Offer& offer);

// Buys through the controller; false (nothing spent) when the coins fall short.
bool Buy(IGameController& controller, const Offer& offer);

// Claims every reached, unclaimed milestone's decoration as the arena screen's
// treasure would; returns how many were claimed.
int ClaimDecorations(IGameController& controller);

}  // namespace SchoolOffers

}  // namespace Korvath
