/*
 * Walks a saved school from its desks through its recruiting level to its arenas and stops at the
 * first thing that does not fit. Each step returns either a sentence fragment naming the problem
 * or an empty optional, which lets the walk go on. The checks only read, and share nothing but the
 * school and the loaded tables. Range and presence checks come before the table look-ups that
 * depend on them.
 */
#include "game/save/SchoolInfoCheck.h"

#include "game/data/DRArena.h"
#include "game/data/DRBuild.h"
#include "game/data/DRDecorate.h"
#include "game/data/DRIncome.h"
#include "game/data/DRReception.h"
#include "game/data/DRRecruit.h"
#include "game/entry/Constant.h"
#include "game/save/ArenaAttribute.h"

#include <fmt/format.h>

#include <set>

namespace Korvath::SchoolInfoCheck {
namespace {

using Framework::DataTable;

std::optional<std::string> CheckReceptions(const SchoolInfo& school, const DataTable<DRReception>* table) {
    if (!school.Receptions || school.Receptions->empty()) return "it has no reception desk";
    std::set<int> seen;
    for (const ReceptionInfo& r : *school.Receptions) {
        // The insert comes last in the chain, so only an index in range is recorded, and a
        // repeated index fails with the same message as one out of range.
        if (r.Index < 0 || r.Index >= Constant::Configs::MaxRegisteredQueueCount || !seen.insert(r.Index).second)
            return fmt::format("reception desk {0} is not a desk the school can have", r.Index);
        // Index and level must match in one row: a level that exists only for another desk is
        // refused.
        if (table && !table->GetDataRow([&](const DRReception& row) { return row.Index() == r.Index && row.Level() == r.Level; }))
            return fmt::format("reception desk {0} is at level {1}, which the Reception table does not have", r.Index, r.Level);
    }
    return std::nullopt;
}

std::optional<std::string> CheckDecorations(const ArenaInfo& arena, const DataTable<DRDecorate>* decorates) {
    if (!decorates || !arena.Decorations) return std::nullopt;
    std::set<DecorationType> types;
    for (const DecorationInfo& d : *arena.Decorations) {
        const DRDecorate* row = decorates->GetDataRow(d.Id);
        if (row == nullptr)
            return fmt::format("arena {0} has decoration {1}, which the Decorate table does not have", arena.Index, d.Id);
        // The saved kind must agree with the table before it goes into the set below, so the
        // duplicate test compares the kinds the table gives.
        if (row->Type() != d.Type)
            return fmt::format("arena {0} has decoration {1} as kind {2}, but the Decorate table makes it kind {3}",
                               arena.Index, d.Id, static_cast<int>(d.Type), static_cast<int>(row->Type()));
        // A row with ArenaType::None fits every kind of arena.
        if (row->ArenaType() != ArenaType::None && row->ArenaType() != arena.Type)
            return fmt::format("arena {0} has decoration {1}, which belongs to another kind of arena", arena.Index, d.Id);
        if (!types.insert(d.Type).second)
            return fmt::format("arena {0} has two decorations of kind {1}", arena.Index, static_cast<int>(d.Type));
    }
    return std::nullopt;
}

std::optional<std::string> CheckArena(const ArenaInfo& arena, const Framework::DataTableManager& tables) {
    if (arena.Index < 0 || arena.Index >= Constant::Configs::TrainingAreaCount)
        return fmt::format("arena {0} stands outside the school's {1} plots", arena.Index,
                           Constant::Configs::TrainingAreaCount);
    if (arena.AnimationIndex < 0 || arena.AnimationIndex >= Constant::Configs::TrainingAnimationCount)
        return fmt::format("arena {0} plays training variant {1}, which does not exist", arena.Index, arena.AnimationIndex);
    const auto* builds = tables.GetDataTable<DRBuild>();
    // The row is found by kind, but its Id is what the Arena table is searched by further down.
    const DRBuild* build = builds ? builds->GetDataRow([&](const DRBuild& b) { return b.Type() == arena.Type; }) : nullptr;
    if (builds && build == nullptr)
        return fmt::format("arena {0} is of kind {1}, which the Build table does not have", arena.Index,
                           static_cast<int>(arena.Type));
    for (const int attribute : {ArenaAttribute::Count, ArenaAttribute::TeachingSpeed, ArenaAttribute::TeachingIncome}) {
        const AttributeInfo* info = arena.GetAttributeInfo(attribute);
        if (info == nullptr) return fmt::format("arena {0} has no attribute {1}", arena.Index, attribute);
        // This is the only lower bound for the income level, which is otherwise just compared with
        // a maximum.
        if (info->Level < 1) return fmt::format("arena {0} has attribute {1} at level {2}", arena.Index, attribute, info->Level);
        if (attribute == ArenaAttribute::TeachingIncome) {
            const auto* incomes = tables.GetDataTable<DRIncome>();
            // The last matching row sets the limit, so the rows of one kind must come in rising
            // level order. With levels 1, 2 and 3 the limit is 3 and level 4 is refused; a kind
            // without rows leaves 0, which refuses every level.
            int maxLevel = 0;
            if (incomes)
                for (const DRIncome* row : incomes->GetAllDataRows())
                    if (row->Type() == arena.Type) maxLevel = row->Lv();
            if (incomes && info->Level > maxLevel)
                return fmt::format("arena {0} has teaching income level {1}, past the Income table's {2}", arena.Index,
                                   info->Level, maxLevel);
            // Income levels have their own table, so the Arena look-up below is skipped for them.
            continue;
        }
        const auto* levels = tables.GetDataTable<DRArena>();
        // Here build is null only when the Build table is not loaded, and then there is no Id to
        // search by.
        if (levels && build &&
            !levels->GetDataRow([&](const DRArena& row) {
                return row.BuildId() == build->Id() && row.Attribute() == attribute && row.Level() == info->Level;
            }))
            return fmt::format("arena {0} has attribute {1} at level {2}, which the Arena table does not have",
                               arena.Index, attribute, info->Level);
    }
    return CheckDecorations(arena, tables.GetDataTable<DRDecorate>());
}

}  // namespace

std::optional<std::string> FindDamage(const SchoolInfo& school, const Framework::DataTableManager& tables) {
    if (auto damage = CheckReceptions(school, tables.GetDataTable<DRReception>())) return damage;
    if (!school.Recruit) return "it has no recruiting level";
    if (const auto* recruits = tables.GetDataTable<DRRecruit>();
        recruits && !recruits->GetDataRow([&](const DRRecruit& r) { return r.Level() == school.Recruit->Level; }))
        return fmt::format("recruiting is at level {0}, which the Recruit table does not have", school.Recruit->Level);
    // The list must exist but may be empty, unlike the desks, of which there must be at least one.
    if (!school.Arenas) return "it has no list of arenas";
    std::set<int> slots;
    for (const ArenaInfo& arena : *school.Arenas) {
        // Tested before the arena itself, so a second arena in slot 2 is reported as a clash
        // whatever else it holds.
        if (!slots.insert(arena.Index).second) return fmt::format("two arenas stand in slot {0}", arena.Index);
        if (auto damage = CheckArena(arena, tables)) return damage;
    }
    return std::nullopt;
}

}  // namespace Korvath::SchoolInfoCheck
