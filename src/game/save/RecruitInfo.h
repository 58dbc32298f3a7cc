// The recruiting upgrade level.
#pragma once

namespace Korvath {

struct RecruitInfo {
    int Level = 0;
    static RecruitInfo Create() { return {1}; }
    void Reset() { Level = 1; }
    bool operator==(const RecruitInfo&) const = default;
};

}  // namespace Korvath
