// One upgradable attribute of an arena and its level (ids: 1 Count, 2 TeachingSpeed,
// 3 TeachingIncome).
#pragma once

namespace Korvath {

struct AttributeInfo {
    int Attribute = 0;
    int Level = 0;
    static AttributeInfo Create(int attribute, int level) { return {attribute, level}; }
    bool operator==(const AttributeInfo&) const = default;
};

}  // namespace Korvath
