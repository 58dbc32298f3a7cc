/*
 * Lists what a school could buy next and applies a purchase either to a copy or to the running
 * game. List turns each command that SchoolCommands can quote into an Offer with its level and
 * price. After tries an offer out on a copied school, which lets callers compare incomes without
 * touching the game, while Buy and ClaimDecorations go through the controller and change it.
 */
#include "game/balance/SchoolOffers.h"

#include "framework/datatable/DataTableManager.h"
#include "game/data/DRBuild.h"
#include "game/entry/GameEntry.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/SchoolInfo.h"
#include "game/session/IGameController.h"

#include <fmt/format.h>

#include <algorithm>

namespace Korvath {
namespace {

// A command without a quote is not available to this school and adds nothing.
void AddIfOffered(const SchoolInfo& school, const SchoolCommand& command, std::vector<Offer>& out) {
    const std::optional<CommandQuote> quote = SchoolCommands::Quote(school, command);
    if (!quote) return;
    Offer offer;
    // Fills only the command part of the offer. The upgrade command names its arena by slot, so
    // the arena type is taken from the quote for descriptions and milestone checks.
    static_cast<SchoolCommand&>(offer) = command;
    if (command.kind == CommandKind::UpgradeAttribute) offer.arenaType = quote->arenaType;
    offer.level = quote->level;
    offer.price = quote->price;
    out.push_back(offer);
}

}  // namespace

std::string Offer::Describe() const {
    switch (kind) {
    case OfferKind::BuildArena: return fmt::format("build {0} on plot {1}", SchoolCommands::KindName(arenaType), index);
    case OfferKind::UpgradeAttribute:
        return fmt::format("{0} {1} to {2}{3}", SchoolCommands::KindName(arenaType), SchoolCommands::AttributeName(attribute), level,
                           toMilestone ? " at once" : "");
    // Desks are stored from 0 and shown from 1, so index 0 reads "desk 1"; plots and arenas keep
    // their stored index.
    case OfferKind::UpgradeDesk: return fmt::format("desk {0} to {1}", index + 1, level);
    case OfferKind::HireDesk: return fmt::format("hire desk {0}", index + 1);
    case OfferKind::UpgradeRecruit: return fmt::format("recruiting to {0}", level);
    case OfferKind::ClaimDecoration: return fmt::format("decoration of arena {0}", index);
    case OfferKind::OpenTown: return fmt::format("open town {0}", level);
    }
    return "?";
}

namespace SchoolOffers {

std::vector<Offer> List(const SchoolInfo& school, std::span<const int> plots) {
    std::vector<Offer> out;
    // Only the first free plot is offered, so the list does not repeat each building for every
    // empty plot.
    const auto freePlot = std::find_if(plots.begin(), plots.end(), [&](int plot) { return school.GetArena(plot) == nullptr; });
    if (const auto* builds = GameEntry::DataTable().GetDataTable<DRBuild>(); builds != nullptr && freePlot != plots.end())
        for (const DRBuild* build : builds->GetAllDataRows()) AddIfOffered(school, SchoolCommand::Build(*freePlot, build->Type()), out);
    for (const ArenaInfo& arena : school.Arenas.value_or(std::vector<ArenaInfo>{}))
        for (const int attribute : {ArenaAttribute::Count, ArenaAttribute::TeachingSpeed, ArenaAttribute::TeachingIncome})
            AddIfOffered(school, SchoolCommand::Upgrade(arena.Index, attribute), out);
    // Listed after the single upgrades: where callers keep the first of equally good offers, a
    // single step wins over the jump.
    for (const ArenaInfo& arena : school.Arenas.value_or(std::vector<ArenaInfo>{})) AddIfOffered(school, SchoolCommand::UpgradeToMilestone(arena.Index), out);
    for (const ReceptionInfo& desk : school.Receptions.value_or(std::vector<ReceptionInfo>{}))
        AddIfOffered(school, SchoolCommand::UpgradeDesk(desk.Index), out);
    if (const std::optional<int> hire = SchoolCommands::NextDeskToHire(school)) AddIfOffered(school, SchoolCommand::Hire(*hire), out);
    AddIfOffered(school, SchoolCommand::Recruit(), out);
    return out;
}

// Without a quote the copy comes back unchanged, so its gain works out as zero.
SchoolInfo After(const SchoolInfo& school, const Offer& offer) {
    SchoolInfo next = school;
    if (const std::optional<CommandQuote> quote = SchoolCommands::Quote(school, offer)) SchoolCommands::Apply(next, offer, *quote);
    return next;
}

bool Buy(IGameController& controller, const Offer& offer) { return controller.Execute(offer) == CommandResult::Done; }

// Claims from each slot until the controller refuses, since one arena may have several decorations
// waiting, and returns how many were claimed.
int ClaimDecorations(IGameController& controller) {
    // Slots, not references: every claim rewrites the school being read.
    std::vector<int> slots;
    for (const ArenaInfo& arena : controller.School().Arenas.value_or(std::vector<ArenaInfo>{})) slots.push_back(arena.Index);
    int claimed = 0;
    for (const int index : slots)
        while (controller.Execute(SchoolCommand::Claim(index)) == CommandResult::Done) ++claimed;
    return claimed;
}

}  // namespace SchoolOffers

}  // namespace Korvath
