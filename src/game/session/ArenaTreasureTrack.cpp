/*
 * Works out which treasure milestone to show for an arena from its teaching income level. Of first
 * looks for a reached milestone whose treasure is unclaimed, then for the next one ahead, and
 * failing both reports the kind's last level. The helpers match income rows to decoration rows by
 * arena type and level. The result points into the table rows, so those must outlive it.
 */
#include "game/session/ArenaTreasureTrack.h"

#include "framework/datatable/DataTableManager.h"
#include "game/data/DRDecorate.h"
#include "game/data/DRIncome.h"
#include "game/entry/GameEntry.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/ArenaInfo.h"

#include <algorithm>
#include <vector>

namespace Korvath {
namespace {

const DRDecorate* TreasureOf(ArenaType type, int lv, std::span<const DRDecorate* const> decorates) {
    const auto it = std::find_if(decorates.begin(), decorates.end(), [&](const DRDecorate* d) { return d->ArenaType() == type && d->Lv() == lv; });
    return it == decorates.end() ? nullptr : *it;
}

// A milestone's treasure is claimed when the arena holds it, or holds a later
// milestone's decoration of the same type: that one took its place in the slot.
bool Holds(const ArenaInfo& arena, const DRDecorate& decorate, std::span<const DRDecorate* const> decorates) {
    // An arena without a decoration list has claimed nothing.
    if (!arena.Decorations) return false;
    return std::any_of(arena.Decorations->begin(), arena.Decorations->end(), [&](const DecorationInfo& d) {
        if (d.Id == decorate.Id()) return true;
        const auto held = std::find_if(decorates.begin(), decorates.end(), [&](const DRDecorate* r) { return r->Id() == d.Id; });
        // A held level 30 decoration also claims the level 10 one of its type, but not the level
        // 50 one. A held id with no row in the table can match only by the id itself.
        return held != decorates.end() && (*held)->ArenaType() == decorate.ArenaType() && (*held)->Type() == decorate.Type() &&
               (*held)->Lv() > decorate.Lv();
    });
}

// The last milestone of the kind listed before this one.
const DRIncome* PreviousOf(const DRIncome& income, std::span<const DRIncome* const> incomes) {
    // Overwritten at each match, so list order decides: this is the nearest lower milestone when
    // rows are listed by ascending id.
    const DRIncome* previous = nullptr;
    for (const DRIncome* row : incomes)
        if (row->Type() == income.Type() && row->Id() < income.Id()) previous = row;
    return previous;
}

template <typename TRow>
std::vector<const TRow*> LoadedRows() {
    const auto* table = GameEntry::DataTable().GetDataTable<TRow>();
    // A table that is not loaded gives an empty list, which Of handles like a kind without
    // milestones.
    return table != nullptr ? table->GetAllDataRows() : std::vector<const TRow*>{};
}

}  // namespace

ArenaTreasureTrack ArenaTreasureTrack::Of(const ArenaInfo& arena, std::span<const DRIncome* const> incomes,
                                          std::span<const DRDecorate* const> decorates) {
    ArenaTreasureTrack track;
    const AttributeInfo* income = arena.GetAttributeInfo(ArenaAttribute::TeachingIncome);
    // An arena without the income attribute counts as level 1.
    track.level = income != nullptr ? income->Level : 1;
    track.target = track.level;
    const ArenaType type = arena.Type;
    const auto finish = [&](const DRIncome& milestone) {
        track.milestone = &milestone;
        const DRIncome* previous = PreviousOf(milestone, incomes);
        // The multiple is relative to the previous milestone: 6 after 3 gives 2. For a first
        // milestone, or a previous multiple of 0, the default stays.
        if (previous != nullptr && previous->Multiple() != 0) track.multiple = milestone.Multiple() / previous->Multiple();
        return previous;
    };

    for (const DRIncome* row : incomes) {
        if (row->Type() != type || row->Lv() > track.level) continue;
        const DRDecorate* treasure = TreasureOf(type, row->Lv(), decorates);
        // Milestones without a treasure row are passed over, as are claimed ones, so the first
        // unclaimed one in list order wins even when later ones are reached too.
        if (treasure == nullptr || Holds(arena, *treasure, decorates)) continue;
        track.state = State::Reached;
        track.decorate = treasure;
        track.target = row->Lv();
        track.fill = 1;
        finish(*row);
        return track;
    }

    // Takes the first match in list order, not the lowest level.
    const auto next = std::find_if(incomes.begin(), incomes.end(), [&](const DRIncome* r) { return r->Type() == type && r->Lv() > track.level; });
    if (next == incomes.end()) {
        // The kind's highest milestone is its row of highest id.
        const DRIncome* last = nullptr;
        for (const DRIncome* row : incomes)
            if (row->Type() == type && (last == nullptr || row->Id() > last->Id())) last = row;
        if (last != nullptr) track.target = last->Lv();
        // State, fill and milestone keep their defaults here; target is the last milestone's
        // level, or the arena's own level if the kind has no rows.
        return track;
    }
    track.state = State::Ahead;
    track.target = (*next)->Lv();
    track.decorate = TreasureOf(type, (*next)->Lv(), decorates);
    const DRIncome* previous = finish(**next);
    const int from = previous != nullptr ? previous->Lv() : 0;
    // A table listing a kind's milestones out of order must not divide by nothing.
    track.fill = track.target > from ? std::clamp(static_cast<float>(track.level - from) / static_cast<float>(track.target - from), 0.0f, 1.0f) : 0.0f;
    return track;
}

ArenaTreasureTrack ArenaTreasureTrack::Of(const ArenaInfo& arena) {
    const auto incomes = LoadedRows<DRIncome>();
    const auto decorates = LoadedRows<DRDecorate>();
    return Of(arena, incomes, decorates);
}

}  // namespace Korvath
