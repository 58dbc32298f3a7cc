/*
 * Builds, searches and edits the saved school. Edits go through linear searches that return
 * pointers into the lists, so adding or resetting entries can leave earlier pointers dangling. The
 * editing methods change memory first and write the whole school only when asked, which lets
 * several edits share one save.
 */
#include "game/save/SchoolInfo.h"

#include "game/entry/GameEntry.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/SettingExtension.h"

#include <algorithm>

namespace Korvath {

SchoolInfo SchoolInfo::Create(int mapId) {
    SchoolInfo school;
    school.Id = mapId;
    // An empty list is not the same as an absent one: the defaulted comparison tells them apart.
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

void SchoolInfo::AddArena(const ArenaInfo& arena) {
    auto& arenas = Arenas ? *Arenas : Arenas.emplace();
    // Erasing before appending moves a replaced arena to the end of the order. With plots 0, 1, 2,
    // adding plot 1 again gives 0, 2, 1.
    std::erase_if(arenas, [&](const ArenaInfo& a) { return a.Index == arena.Index; });
    arenas.push_back(arena);
}

ReceptionInfo* SchoolInfo::GetReception(int index) {
    if (!Receptions) return nullptr;
    for (auto& r : *Receptions)
        if (r.Index == index) return &r;
    return nullptr;
}

void SchoolInfo::Save() const { SettingExtension::SetSchoolInfo(GameEntry::Setting(), Id, this); }

void SchoolInfo::SaveArenaAttribute(int index, int attribute, int level, bool saveImmediately) {
    if (ArenaInfo* arena = GetArena(index)) {
        arena->Update(attribute, level);
        if (attribute == ArenaAttribute::TeachingIncome) arena->AnimationIndex = std::clamp(level - 1, 0, 2);
    }
    // The save happens even when no arena has this index and nothing changed.
    if (saveImmediately) Save();
}

void SchoolInfo::SaveRecruitAttribute(int level, bool saveImmediately) {
    if (!Recruit) Recruit = RecruitInfo::Create();
    Recruit->Level = level;
    if (saveImmediately) Save();
}

void SchoolInfo::AddReception(const ReceptionInfo& reception, bool saveImmediately) {
    if (!Receptions) Receptions.emplace();
    // The index should be new, because GetReception returns the first match and would not reach a
    // second desk with the same one.
    Receptions->push_back(reception);
    if (saveImmediately) Save();
}

void SchoolInfo::SaveReceptionAttribute(int index, int level, bool saveImmediately) {
    if (ReceptionInfo* reception = GetReception(index)) reception->Level = level;
    if (saveImmediately) Save();
}

void SchoolInfo::Reset(int mapId, bool saveImmediately) {
    Id = mapId;
    if (Arenas) Arenas->clear();
    if (Receptions && !Receptions->empty()) {
        // The check above means this can only shrink the list. The first desk keeps its Index, and
        // absent lists stay absent.
        Receptions->resize(1);
        Receptions->front().Reset();
    }
    if (Recruit) Recruit->Reset();
    if (saveImmediately) Save();
}

}  // namespace Korvath
