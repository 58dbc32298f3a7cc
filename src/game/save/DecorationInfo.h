// A decoration applied to an arena: the Decorate row id and its decoration type.
#pragma once

#include "game/data/DataEnums.h"

namespace Korvath {

struct DecorationInfo {
    int Id = 0;
    DecorationType Type{};
    static DecorationInfo Create(int id, DecorationType type) { return {id, type}; }
    bool operator==(const DecorationInfo&) const = default;
};

}  // namespace Korvath
