// Where an arena stands on its teaching-income milestones, derived from the
// income level and the decorations the arena already holds rather than from
// what the screen last showed. So a milestone whose treasure was never claimed
// (the screen was closed first, or a held buy button ran past several
// milestones) is offered again, oldest first, and a claimed one never is.
#pragma once

#include "game/data/ArenaType.h"

#include <span>

namespace Korvath {

class ArenaInfo;
class DRDecorate;
class DRIncome;

struct ArenaTreasureTrack {
    enum class State { Ahead, Reached, AllPassed };

    State state = State::AllPassed;
    // Ahead: the next milestone; Reached: the unclaimed one; AllPassed: none.
    const DRIncome* milestone = nullptr;
    // Its treasure; none for a milestone without a decoration.
    const DRDecorate* decorate = nullptr;
    int level = 0;
    // The level shown over the current one: the milestone's, or the kind's last.
    int target = 0;
    float fill = 1;
    // The milestone's income multiple over the previous milestone's (0 without one
    // or when that multiple is 0).
    int multiple = 0;

    // incomes and decorates in table order.
    [[nodiscard]] static ArenaTreasureTrack Of(const ArenaInfo& arena, std::span<const DRIncome* const> incomes,
                                               std::span<const DRDecorate* const> decorates);
    // Over the tables loaded in the access point.
    [[nodiscard]] static ArenaTreasureTrack Of(const ArenaInfo& arena);
};

}  // namespace Korvath
