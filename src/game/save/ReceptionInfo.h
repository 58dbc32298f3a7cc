// A reception desk (index 0 … 7) and its upgrade level.
#pragma once

namespace Korvath {

struct ReceptionInfo {
    int Index = 0;
    int Level = 0;
    static ReceptionInfo Create(int index) { return {index, 1}; }
    void Reset() { Level = 1; }
    bool operator==(const ReceptionInfo&) const = default;
};

}  // namespace Korvath
