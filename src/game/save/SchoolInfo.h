// The player's school as it is saved: built arenas in build order, reception
// desks (desk 0 always exists) and the recruiting level. Coins are saved apart.
#pragma once

#include "game/save/ArenaInfo.h"
#include "game/save/ReceptionInfo.h"
#include "game/save/RecruitInfo.h"

#include <optional>
#include <vector>

namespace Korvath {

class SchoolInfo {
public:
    // A new school: no arena, desk 0 at level 1, recruiting at level 1.
    static SchoolInfo Create(int mapId);

    [[nodiscard]] bool HasArena(ArenaType type) const;
    [[nodiscard]] ArenaInfo* GetArena(ArenaType type);
    [[nodiscard]] ArenaInfo* GetArena(int index);
    [[nodiscard]] const ArenaInfo* GetArena(int index) const;
    [[nodiscard]] ReceptionInfo* GetReception(int index);

    int Id = 0;
    std::optional<std::vector<ArenaInfo>> Arenas;
    std::optional<std::vector<ReceptionInfo>> Receptions;
    std::optional<RecruitInfo> Recruit;

    bool operator==(const SchoolInfo&) const = default;
};

}  // namespace Korvath
