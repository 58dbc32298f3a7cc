/*
 * Turns a player's command into a quote, a changed school, a saved store and one event. Quote
 * picks a helper by command kind; each helper reads the loaded tables and the school and returns
 * nothing when the command is not on offer. Execute takes such a quote, compares its price with
 * the saved coins, and runs the payment, Apply and the saving of the school inside one commit. The
 * same quote then feeds the announcement, so price, new level and event agree. Jade goes through
 * the same durable write but touches no school.
 */
#include "game/session/SchoolCommands.h"

#include "engine/core/Log.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "framework/setting/SettingManager.h"
#include "game/data/DRArena.h"
#include "game/data/DRBuild.h"
#include "game/data/DRDecorate.h"
#include "game/data/DRIncome.h"
#include "game/data/DRReception.h"
#include "game/data/DRRecruit.h"
#include "game/entry/GameEntry.h"
#include "game/session/events/ApplyDecorationEventArgs.h"
#include "game/session/events/BuildArenaEventArgs.h"
#include "game/session/events/JadeChangedEventArgs.h"
#include "game/session/events/TownOpenedEventArgs.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/session/Towns.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/IncomeUpgradeInfo.h"
#include "game/save/SchoolInfo.h"
#include "game/save/SettingExtension.h"
#include "game/data/SchoolParameters.h"
#include "game/session/ArenaTreasureTrack.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace Korvath {
namespace {

// A table that is not loaded and a row that does not match both give null, which the quote helpers
// turn into "not on offer".
template <typename TRow, typename Condition>
const TRow* Row(const Condition& condition) {
    const auto* table = GameEntry::DataTable().GetDataTable<TRow>();
    return table != nullptr ? table->GetDataRow(condition) : nullptr;
}

const DRBuild* BuildOf(ArenaType type) {
    return Row<DRBuild>([type](const DRBuild& r) { return r.Type() == type; });
}

// An attribute without a record counts as level 1, so the first upgrade of a new arena is quoted
// as level 2.
int LevelOf(const ArenaInfo& arena, int attribute) {
    const AttributeInfo* record = arena.GetAttributeInfo(attribute);
    return record != nullptr ? record->Level : 1;
}

std::optional<CommandQuote> QuoteBuild(const SchoolInfo& school, const SchoolCommand& command) {
    const DRBuild* build = BuildOf(command.arenaType);
    // One arena of a kind, one arena on a plot: a build never replaces a school's arena.
    if (build == nullptr || school.HasArena(command.arenaType) || school.GetArena(command.index) != nullptr) return std::nullopt;
    return CommandQuote{.price = build->Cost(), .level = 1, .arenaType = build->Type(), .build = build};
}

// The lowest level above level at which the kind's income multiple rises (an Income row starts there).
std::optional<int> NextMilestone(ArenaType type, int level) {
    const auto* incomes = GameEntry::DataTable().GetDataTable<DRIncome>();
    if (incomes == nullptr) return std::nullopt;
    std::optional<int> next;
    // Keeps the smallest level found so far, so the order of the rows does not matter. With rows
    // at 1, 25 and 10 and a level of 10, row 10 is not above the level and 25 is the answer; at
    // level 25 there is none.
    for (const DRIncome* row : incomes->GetAllDataRows())
        if (row->Type() == type && row->Lv() > level && (!next || row->Lv() < *next)) next = row->Lv();
    return next;
}

// The teaching income is priced by a formula from the arena's base cost, and the other two
// attributes by a DRArena row. Only the income can run on to a milestone, where one quote covers
// several levels.
std::optional<CommandQuote> QuoteAttribute(const SchoolInfo& school, const SchoolCommand& command) {
    const ArenaInfo* arena = school.GetArena(command.index);
    const DRBuild* build = arena != nullptr ? BuildOf(arena->Type) : nullptr;
    if (build == nullptr) return std::nullopt;
    const int level = LevelOf(*arena, command.attribute);
    CommandQuote quote{.level = level + 1, .arenaType = arena->Type, .build = build};
    if (command.attribute == ArenaAttribute::TeachingIncome) {
        IncomeUpgradeInfo income(build->Type(), command.attribute, build->BaseCost(), level, SchoolParameters::Float("Cost_Multiple", 1.2f));
        if (income.GetNextUpgradeInfo() == nullptr) return std::nullopt;
        quote.price = income.Cost();
        if (!command.toMilestone) return quote;
        const std::optional<int> target = NextMilestone(arena->Type, level);
        if (!target) return std::nullopt;
        // Each level at the price it would have on its own.
        for (int at = level + 1; at < *target; ++at) {
            // The step out of the current level is already in the price, so the loop adds the
            // later ones. From level 7 to a milestone at 10 the quote starts with 7 to 8, then at
            // = 8 adds 8 to 9 and at = 9 adds 9 to 10.
            income.Upgrade(at);
            // A step that cannot be priced cancels the whole quote, so a partial climb is never
            // sold as a full one.
            if (income.GetNextUpgradeInfo() == nullptr) return std::nullopt;
            quote.price += income.Cost();
        }
        // Replaces the single next level set above, since Apply stores this number directly as the
        // arena's new level.
        quote.level = *target;
        return quote;
    }
    if (command.toMilestone) return std::nullopt;
    if (command.attribute != ArenaAttribute::Count && command.attribute != ArenaAttribute::TeachingSpeed) return std::nullopt;
    // The row of the current level carries the price of leaving it, and a row without a next one
    // marks the top level.
    const DRArena* row = Row<DRArena>([&](const DRArena& r) { return r.BuildId() == build->Id() && r.Attribute() == command.attribute && r.Level() == level; });
    if (row == nullptr || row->GetNextUpgradeInfo() == nullptr) return std::nullopt;
    // More places wait for the teaching-income level the row names.
    if (command.attribute == ArenaAttribute::Count && LevelOf(*arena, ArenaAttribute::TeachingIncome) < row->Condition()) return std::nullopt;
    quote.price = row->Cost();
    return quote;
}

std::optional<CommandQuote> QuoteDesk(const SchoolInfo& school, const SchoolCommand& command) {
    const auto& desks = school.Receptions;
    const auto desk = desks ? std::find_if(desks->begin(), desks->end(), [&](const ReceptionInfo& d) { return d.Index == command.index; })
                            : std::vector<ReceptionInfo>::const_iterator{};
    // The list must be tested first: without one, desk is a default iterator that may not be
    // compared, and there is no end() to ask for.
    if (!desks || desk == desks->end()) return std::nullopt;
    // Looks up the desk by its own Index, not by its position in the list, because a save may skip
    // a desk.
    const DRReception* row = Row<DRReception>([&](const DRReception& r) { return r.Index() == desk->Index && r.Level() == desk->Level; });
    if (row == nullptr || row->GetNextUpgradeInfo() == nullptr) return std::nullopt;
    return CommandQuote{.price = row->Cost(), .level = desk->Level + 1};
}

// A school without a recruiting record stands at level 1, as arenas do in LevelOf, and is quoted
// the price of reaching level 2.
std::optional<CommandQuote> QuoteRecruit(const SchoolInfo& school) {
    const int level = school.Recruit ? school.Recruit->Level : 1;
    const DRRecruit* row = Row<DRRecruit>([level](const DRRecruit& r) { return r.Level() == level; });
    if (row == nullptr || row->GetNextUpgradeInfo() == nullptr) return std::nullopt;
    return CommandQuote{.price = row->Cost(), .level = level + 1};
}

std::optional<CommandQuote> QuoteClaim(const SchoolInfo& school, const SchoolCommand& command) {
    const ArenaInfo* arena = school.GetArena(command.index);
    if (arena == nullptr) return std::nullopt;
    // Worked out afresh from the arena for each quote, so once a claimed decoration is on the
    // arena the same milestone is not quoted again.
    const ArenaTreasureTrack track = ArenaTreasureTrack::Of(*arena);
    if (track.state != ArenaTreasureTrack::State::Reached || track.decorate == nullptr) return std::nullopt;
    return CommandQuote{.price = 0, .level = track.level, .arenaType = arena->Type, .decoration = track.decorate};
}

std::optional<CommandQuote> QuoteTown(const SchoolInfo& school) {
    const std::optional<int> next = Towns::NextTown(school);
    if (!next || !Towns::GoalReached(school)) return std::nullopt;
    // The level carries the number of the town to open. The reputation is worked out here, while
    // the old school still exists, because Apply replaces it.
    return CommandQuote{.price = 0, .level = *next, .reputation = Towns::ReputationEarned(school)};
}

// Picks the event for a command that has been saved. A hire and a desk upgrade differ only in the
// last flag, and -1 fills an index or attribute that does not apply. The claim reads
// quote.decoration unchecked, which holds because QuoteClaim gives no quote without one.
std::unique_ptr<Framework::GameEventArgs> Announcement(const SchoolCommand& command, const CommandQuote& quote) {
    switch (command.kind) {
    case CommandKind::BuildArena: return BuildArenaEventArgs::Fill(command.index, quote.build);
    case CommandKind::UpgradeAttribute: return UpgradeEventArgs::Fill(command.index, UpgradeType::Arena, command.attribute, false);
    case CommandKind::HireDesk: return UpgradeEventArgs::Fill(command.index, UpgradeType::Reception, -1, true);
    case CommandKind::UpgradeDesk: return UpgradeEventArgs::Fill(command.index, UpgradeType::Reception, -1, false);
    case CommandKind::UpgradeRecruit: return UpgradeEventArgs::Fill(-1, UpgradeType::Recruit, -1, false);
    case CommandKind::ClaimDecoration: return ApplyDecorationEventArgs::Fill(command.index, quote.decoration->Id(), command.screen);
    case CommandKind::OpenTown: return TownOpenedEventArgs::Fill(quote.level, quote.reputation);
    }
    return nullptr;
}

// Runs writes as one durable write; false (with the reason logged) when it failed.
bool Durably(Framework::SettingManager& settings, const std::function<void()>& writes, std::string_view what) {
    // Exceptions thrown by the writes themselves end up here as well. Only the store is undone by
    // a failed commit: a caller whose writes also change objects in memory has to put those back.
    try {
        // Synced through a power cut: coins or jade paid for nothing would be the worst loss.
        settings.Commit(writes);
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error("{0} could not be saved and was undone: {1}", what, e.what());
        return false;
    }
}

}  // namespace

// Desks are counted from 1 in the text while plots and arenas keep their index, so index 2 reads
// "desk 3" but "arena 2".
std::string SchoolCommand::Describe() const {
    switch (kind) {
    case CommandKind::BuildArena: return fmt::format("build {0} on plot {1}", SchoolCommands::KindName(arenaType), index);
    case CommandKind::UpgradeAttribute:
        return fmt::format("{0} of arena {1}{2}", SchoolCommands::AttributeName(attribute), index, toMilestone ? " to its next milestone" : "");
    case CommandKind::HireDesk: return fmt::format("hire desk {0}", index + 1);
    case CommandKind::UpgradeDesk: return fmt::format("upgrade desk {0}", index + 1);
    case CommandKind::UpgradeRecruit: return "recruiting";
    case CommandKind::ClaimDecoration: return fmt::format("decoration of arena {0}", index);
    case CommandKind::OpenTown: return "open the next town";
    }
    return "?";
}

namespace SchoolCommands {

const char* KindName(ArenaType type) {
    switch (type) {
    case ArenaType::Dart: return "Dart";
    case ArenaType::Fireball: return "Fireball";
    case ArenaType::Double: return "Double";
    case ArenaType::None: break;
    }
    return "None";
}

const char* AttributeName(int attribute) {
    switch (attribute) {
    case ArenaAttribute::Count: return "places";
    case ArenaAttribute::TeachingSpeed: return "speed";
    case ArenaAttribute::TeachingIncome: return "income";
    default: return "?";
    }
}

// Index 0 falls outside the range and costs 0, so the first desk is free. The parameter names
// count from 1: index 3 reads "Unlock_Reception4".
double DeskUnlockPrice(int index) {
    if (index < 1 || index > 7) return 0;
    return SchoolParameters::Double(fmt::format("Unlock_Reception{0}", index + 1), 0);
}

// Tries indices upward from 0 until one is not hired. Desks 0, 1 and 3 give 2, and a school
// without a desk list gives 0.
std::optional<int> NextDeskToHire(const SchoolInfo& school) {
    const auto hired = [&](int index) { return school.Receptions && std::any_of(school.Receptions->begin(), school.Receptions->end(), [index](const ReceptionInfo& d) { return d.Index == index; }); };
    int index = 0;
    while (hired(index)) ++index;
    if (Row<DRReception>([index](const DRReception& r) { return r.Index() == index && r.Level() == 1; }) == nullptr) return std::nullopt;
    return index;
}

std::optional<CommandQuote> Quote(const SchoolInfo& school, const SchoolCommand& command) {
    // The helpers read their tables through GameEntry, so nothing is on offer before it is set up.
    if (!GameEntry::IsInitialized()) return std::nullopt;
    switch (command.kind) {
    case CommandKind::BuildArena: return QuoteBuild(school, command);
    case CommandKind::UpgradeAttribute: return QuoteAttribute(school, command);
    case CommandKind::HireDesk:
        // An empty optional is unequal to any index, so this refuses both a desk out of turn and a
        // school with no desk left to hire.
        if (NextDeskToHire(school) != command.index) return std::nullopt;
        return CommandQuote{.price = DeskUnlockPrice(command.index), .level = 1};
    case CommandKind::UpgradeDesk: return QuoteDesk(school, command);
    case CommandKind::UpgradeRecruit: return QuoteRecruit(school);
    case CommandKind::ClaimDecoration: return QuoteClaim(school, command);
    case CommandKind::OpenTown: return QuoteTown(school);
    }
    return std::nullopt;
}

// Checks no price and takes no coins, so the quote must come from this same school with no change
// in between. The levels are stored as the quote gives them, not counted up from the school.
void Apply(SchoolInfo& school, const SchoolCommand& command, const CommandQuote& quote) {
    switch (command.kind) {
    case CommandKind::BuildArena: school.AddArena(ArenaInfo::Create(command.index, command.arenaType)); break;
    case CommandKind::UpgradeAttribute: school.SaveArenaAttribute(command.index, command.attribute, quote.level, false); break;
    case CommandKind::HireDesk: school.AddReception(ReceptionInfo::Create(command.index), false); break;
    case CommandKind::UpgradeDesk: school.SaveReceptionAttribute(command.index, quote.level, false); break;
    case CommandKind::UpgradeRecruit: school.SaveRecruitAttribute(quote.level, false); break;
    case CommandKind::ClaimDecoration:
        if (ArenaInfo* arena = school.GetArena(command.index); arena != nullptr && quote.decoration != nullptr) arena->AddDecoration(*quote.decoration);
        break;
    // Overwrites the caller's object in place, so everything the old school held is gone from
    // memory, and pointers to its arenas must not be used afterwards.
    case CommandKind::OpenTown: school = SchoolInfo::Create(quote.level); break;
    }
}

CommandResult Execute(SchoolInfo& school, const SchoolCommand& command, Framework::SettingManager& settings, Framework::EventManager& events) {
    // Quoted again at the moment of buying, so a price or offer a screen showed earlier has no say
    // in what is charged.
    const std::optional<CommandQuote> quote = Quote(school, command);
    if (!quote) return CommandResult::NotOffered;
    const double coins = SettingExtension::GetCoinCount(settings);
    // Having exactly the price is enough: 500 coins pay for a 500 coin upgrade and leave 0. Claims
    // and new towns cost 0 and pass with an empty purse.
    if (coins < quote->price) return CommandResult::TooExpensive;
    // Must be copied before the commit, because Apply changes the live school inside it.
    const SchoolInfo before = school;
    const bool saved = Durably(settings, [&] {
        if (quote->price > 0) SettingExtension::SetCoinCount(settings, coins - quote->price);
        // The start coins replace the balance instead of adding to it, while the reputation is
        // added to what was saved before.
        if (command.kind == CommandKind::OpenTown) {
            // The old school's key is not written again: it stays as it was last saved.
            SettingExtension::SetReputation(settings, SettingExtension::GetReputation(settings) + quote->reputation);
            SettingExtension::SetCoinCount(settings, Towns::StartCoins());
            SettingExtension::SetCurrentTown(settings, quote->level);
        }
        Apply(school, command, *quote);
        // Comes after Apply, so that the changed school is written and, for a new town, school.Id
        // is already the new school's.
        SettingExtension::SetSchoolInfo(settings, school.Id, &school);
    }, fmt::format("'{0}' for {1} coins", command.Describe(), quote->price));
    if (!saved) {
        // Nothing of it reached the store, so none of it may stay in memory.
        school = before;
        return CommandResult::NotSaved;
    }
    // Fired only after the commit, so a handler that reads the coins or the school finds the new
    // values.
    events.Fire(Announcement(command, *quote));
    return CommandResult::Done;
}

bool EarnJade(double amount, Framework::SettingManager& settings, Framework::EventManager& events) {
    // Written as a negated comparison so that NaN is refused along with zero and negative amounts.
    if (!(amount > 0)) return false;
    const double jade = SettingExtension::GetJadeCoin(settings);
    if (!Durably(settings, [&] { SettingExtension::SetJadeCoin(settings, jade + amount); }, fmt::format("Earning {0} jade", amount))) return false;
    events.Fire(JadeChangedEventArgs::Fill(amount));
    return true;
}

bool SpendJade(double amount, Framework::SettingManager& settings, Framework::EventManager& events) {
    const double jade = SettingExtension::GetJadeCoin(settings);
    // Spending the whole balance is allowed: 10 of 10 jade leaves 0. The balance is checked before
    // the write, so it cannot go below zero here.
    if (!(amount > 0) || jade < amount) return false;
    if (!Durably(settings, [&] { SettingExtension::SetJadeCoin(settings, jade - amount); }, fmt::format("Spending {0} jade", amount))) return false;
    // The event carries the signed change, negative for spending, where EarnJade passes a positive
    // one.
    events.Fire(JadeChangedEventArgs::Fill(-amount));
    return true;
}

}  // namespace SchoolCommands

}  // namespace Korvath
