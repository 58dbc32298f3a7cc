// The one set of things a player can do to the school: build an arena, upgrade
// an arena's attribute, hire a desk, upgrade a desk, upgrade recruiting and
// claim a reached milestone's decoration, and open the next town's school (Towns). Each command is checked and priced
// from the loaded tables and the school as it stands (Quote), applied to the
// school (Apply), and run by Execute as one transaction: the price taken, the
// school changed and both saved in one durable write, then exactly one event
// announced. A write that fails leaves the memory as the disk has it and
// announces nothing. The screens, the balance report's players and the tests
// all come here; nothing else changes the school for coins.
//
// Jade, the second currency, is earned and spent here too, durably and with one
// JadeChangedEventArgs per change.
#pragma once

#include "game/data/ArenaType.h"
#include "game/save/ArenaAttribute.h"

#include <optional>
#include <string>

namespace Korvath::Framework {
class EventManager;
class SettingManager;
}  // namespace Korvath::Framework

namespace Korvath {

class DRBuild;
class DRDecorate;
class SchoolInfo;

enum class CommandKind { BuildArena, UpgradeAttribute, HireDesk, UpgradeDesk, UpgradeRecruit, ClaimDecoration, OpenTown };

struct SchoolCommand {
    CommandKind kind = CommandKind::BuildArena;
    // The plot (BuildArena), the arena's slot (UpgradeAttribute, ClaimDecoration)
    // or the desk; -1 for recruiting.
    int index = -1;
    // BuildArena: the kind built.
    ArenaType arenaType = ArenaType::None;
    // UpgradeAttribute: the attribute raised.
    int attribute = -1;
    // UpgradeAttribute of the teaching income: every level up to the next
    // milestone at once, for the sum of their prices.
    bool toMilestone = false;
    // The serial id of the screen that asked, for views that wait for it to close (0: none).
    int screen = 0;

    [[nodiscard]] static SchoolCommand Build(int plot, ArenaType type) { return {.kind = CommandKind::BuildArena, .index = plot, .arenaType = type}; }
    [[nodiscard]] static SchoolCommand Upgrade(int arena, int attribute) {
        return {.kind = CommandKind::UpgradeAttribute, .index = arena, .attribute = attribute};
    }
    [[nodiscard]] static SchoolCommand UpgradeToMilestone(int arena) {
        return {.kind = CommandKind::UpgradeAttribute, .index = arena, .attribute = ArenaAttribute::TeachingIncome, .toMilestone = true};
    }
    [[nodiscard]] static SchoolCommand Hire(int desk) { return {.kind = CommandKind::HireDesk, .index = desk}; }
    [[nodiscard]] static SchoolCommand UpgradeDesk(int desk) { return {.kind = CommandKind::UpgradeDesk, .index = desk}; }
    [[nodiscard]] static SchoolCommand Recruit() { return {.kind = CommandKind::UpgradeRecruit}; }
    // The school becomes a new one in the next town; the old one is kept as saved.
    [[nodiscard]] static SchoolCommand NextTown() { return {.kind = CommandKind::OpenTown}; }
    [[nodiscard]] static SchoolCommand Claim(int arena, int screen = 0) { return {.kind = CommandKind::ClaimDecoration, .index = arena, .screen = screen}; }

    // "build Fireball on plot 0", "desk 2 to 3", … for logs and the balance report.
    [[nodiscard]] std::string Describe() const;
    bool operator==(const SchoolCommand&) const = default;
};

// What a command costs now and what it brings. The rows point into the loaded
// tables and are for the moment of the quote only.
struct CommandQuote {
    double price = 0;
    // The level the command reaches (1 for a build or a hire; the town opened).
    int level = 1;
    // The claimed decoration's arena kind, for an UpgradeAttribute the arena's kind.
    ArenaType arenaType = ArenaType::None;
    const DRBuild* build = nullptr;
    const DRDecorate* decoration = nullptr;
    // OpenTown: what it adds to the reputation.
    double reputation = 0;
};

enum class CommandResult {
    Done,
    // Not on offer now: at the top level, a requirement unmet, the plot taken, the
    // kind owned, no such desk or arena, nothing to claim.
    NotOffered,
    TooExpensive,
    // The write failed (a full disk): nothing was changed.
    NotSaved,
};

namespace SchoolCommands {

// "Dart", "Fireball", "Double" ("None"); "places", "speed", "income" ("?"), for logs and reports.
[[nodiscard]] const char* KindName(ArenaType type);
[[nodiscard]] const char* AttributeName(int attribute);

// The price of opening desk index (1 … 7: "Unlock_Reception2" … "8"); 0 for any other.
[[nodiscard]] double DeskUnlockPrice(int index);
// The lowest desk the school lacks (a save may skip one), or nothing when the
// Reception table has no first level for it.
[[nodiscard]] std::optional<int> NextDeskToHire(const SchoolInfo& school);

// What the command would cost and bring now, or nothing when it is not on offer.
[[nodiscard]] std::optional<CommandQuote> Quote(const SchoolInfo& school, const SchoolCommand& command);
// The school as the command leaves it (quote from Quote over the same school).
void Apply(SchoolInfo& school, const SchoolCommand& command, const CommandQuote& quote);

// Checks, prices, applies and saves in one durable write; then announces the
// command's event on events (queued). The coins are the saved "CoinCount".
CommandResult Execute(SchoolInfo& school, const SchoolCommand& command, Framework::SettingManager& settings, Framework::EventManager& events);

// Adds amount (> 0) to the saved jade in one durable write and announces it;
// false when the write failed (nothing changed).
bool EarnJade(double amount, Framework::SettingManager& settings, Framework::EventManager& events);
// Takes amount (> 0) from the saved jade; false (nothing changed) when there is
// not that much or the write failed.
bool SpendJade(double amount, Framework::SettingManager& settings, Framework::EventManager& events);

}  // namespace SchoolCommands

}  // namespace Korvath
