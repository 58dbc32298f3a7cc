// What a school can buy next, as the school's commands quote it (SchoolCommands:
// the same checks and prices the screens run), and buying it through the same
// commands, so the school, its areas and its trainees react as they would to a
// tap and the save is the one a player's taps would leave. The balance report's
// scripted players shop here.
#pragma once

#include "game/session/SchoolCommands.h"

#include <span>
#include <string>
#include <vector>

namespace Korvath {

class IGameController;
class SchoolInfo;

using OfferKind = CommandKind;

// A command on offer with its quote: the level it reaches and its price. For an
// attribute the arena's kind is filled in too.
struct Offer : SchoolCommand {
    int level = 1;
    double price = 0;

    // "build Fireball on plot 0", "Dart income to 11", … for the report.
    [[nodiscard]] std::string Describe() const;
};

namespace SchoolOffers {

// Everything affordable or not that the screens would offer now: a build for
// each kind not yet owned (on the lowest free plot of plots), each attribute of
// each arena below its top level and with its requirement met, each arena's
// income up to its next milestone at once, each desk below
// its top level, the next desk to hire, and recruiting.
[[nodiscard]] std::vector<Offer> List(const SchoolInfo& school, std::span<const int> plots);

// The school with the offer applied, as the command would save it.
[[nodiscard]] SchoolInfo After(const SchoolInfo& school, const Offer& offer);

// Runs the offer's command through the controller; false (nothing spent) when it was not done.
bool Buy(IGameController& controller, const Offer& offer);

// Claims every reached, unclaimed milestone's decoration, each through the claim
// command as the arena screen's treasure does; returns how many were claimed.
int ClaimDecorations(IGameController& controller);

}  // namespace SchoolOffers

}  // namespace Korvath
