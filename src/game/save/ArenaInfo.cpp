/*
 * Builds a new arena record with its starting attributes and keeps its decoration list to one
 * entry per type.
 */
#include "game/save/ArenaInfo.h"

#include "game/data/DRDecorate.h"
#include "game/save/ArenaAttribute.h"

namespace Korvath {

ArenaInfo ArenaInfo::Create(int index, ArenaType type) {
    ArenaInfo info;
    info.Index = index;
    info.Type = type;
    info.AnimationIndex = 0;
    info.Decorations.emplace();
    info.Attributes = std::vector<AttributeInfo>{AttributeInfo::Create(ArenaAttribute::Count, 1),
                                                 AttributeInfo::Create(ArenaAttribute::TeachingIncome, 1),
                                                 AttributeInfo::Create(ArenaAttribute::TeachingSpeed, 1)};
    return info;
}

bool ArenaInfo::AddDecoration(const DRDecorate& decoration) {
    // A list the save left out becomes an empty one here, so the loops and the append below can
    // dereference it.
    if (!Decorations) Decorations.emplace();
    for (const auto& d : *Decorations)
        if (d.Id == decoration.Id()) return false;
    // Reached only when no entry has this id. An entry of the same type is overwritten in place,
    // so applying decoration 7 over decoration 4 of one type leaves the list length unchanged.
    for (auto& d : *Decorations) {
        if (d.Type == decoration.Type()) {
            d.Id = decoration.Id();
            return true;
        }
    }
    Decorations->push_back(DecorationInfo::Create(decoration.Id(), decoration.Type()));
    return true;
}

}  // namespace Korvath
