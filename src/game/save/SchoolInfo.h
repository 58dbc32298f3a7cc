// The player's school as it is saved: built arenas in build order, reception
// desks (desk 0 always exists) and the recruiting level. Coins are saved apart.
// Save and the Save… operations asked to save write the whole school at once
// through the access point's settings component.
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

    void Save() const;
    // Replaces the arena on the same plot (if any) and appends arena, so the list
    // stays in build order with one arena a plot. Does not save.
    void AddArena(const ArenaInfo& arena);
    // The first arena with this index takes the level; a TeachingIncome level also
    // picks the training variant (level 1 → 0, 2 → 1, above → 2).
    void SaveArenaAttribute(int index, int attribute, int level, bool saveImmediately);
    void SaveRecruitAttribute(int level, bool saveImmediately);
    void AddReception(const ReceptionInfo& reception, bool saveImmediately);
    void SaveReceptionAttribute(int index, int level, bool saveImmediately);
    // Back to a new school of map mapId, keeping the first desk record (at level 1).
    void Reset(int mapId, bool saveImmediately);

    int Id = 0;
    std::optional<std::vector<ArenaInfo>> Arenas;
    std::optional<std::vector<ReceptionInfo>> Receptions;
    std::optional<RecruitInfo> Recruit;

    bool operator==(const SchoolInfo&) const = default;
};

}  // namespace Korvath
