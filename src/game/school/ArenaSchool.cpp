/*
 * Holds one pointer without owning it; Get returns null until Set.
 */
#include "game/school/ArenaSchool.h"

namespace Korvath::ArenaSchool {
namespace {
const SchoolInfo* s_School = nullptr;
}

void Set(const SchoolInfo* school) { s_School = school; }
const SchoolInfo* Get() { return s_School; }

}  // namespace Korvath::ArenaSchool
