#include "game/save/SchoolInfo.h"

namespace Korvath {

SchoolInfo SchoolInfo::Create(int mapId) {
    SchoolInfo school;
    school.Id = mapId;
    school.Arenas.emplace();
    school.Receptions = std::vector<ReceptionInfo>{ReceptionInfo::Create(0)};
    school.Recruit = RecruitInfo::Create();
    return school;
}

bool SchoolInfo::HasArena(ArenaType type) const {
    return const_cast<SchoolInfo*>(this)->GetArena(type) != nullptr;
}

ArenaInfo* SchoolInfo::GetArena(ArenaType type) {
    if (!Arenas) return nullptr;
    for (auto& a : *Arenas)
        if (a.Type == type) return &a;
    return nullptr;
}

ArenaInfo* SchoolInfo::GetArena(int index) {
    if (!Arenas) return nullptr;
    for (auto& a : *Arenas)
        if (a.Index == index) return &a;
    return nullptr;
}

const ArenaInfo* SchoolInfo::GetArena(int index) const { return const_cast<SchoolInfo*>(this)->GetArena(index); }

ReceptionInfo* SchoolInfo::GetReception(int index) {
    if (!Receptions) return nullptr;
    for (auto& r : *Receptions)
        if (r.Index == index) return &r;
    return nullptr;
}

}  // namespace Korvath
