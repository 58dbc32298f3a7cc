// A built arena: its slot, kind, the variant of the training action its trainees
// play, its decorations (at most one per decoration type) and its three attributes.
#pragma once

#include "game/data/ArenaType.h"
#include "game/save/DecorationInfo.h"
#include "game/save/HasAttributeInfo.h"

#include <optional>
#include <vector>

namespace Korvath {

class DRDecorate;

class ArenaInfo : public HasAttributeInfo {
public:
    // Attributes in the order Count, TeachingIncome, TeachingSpeed, all at level 1.
    static ArenaInfo Create(int index, ArenaType type);

    // False (and nothing changes) when this decoration is already applied; a
    // decoration of a type already present takes that entry's place.
    bool AddDecoration(const DRDecorate& decoration);

    int Index = 0;
    ArenaType Type = ArenaType::None;
    int AnimationIndex = 0;
    std::optional<std::vector<DecorationInfo>> Decorations;

    bool operator==(const ArenaInfo&) const = default;
};

}  // namespace Korvath
