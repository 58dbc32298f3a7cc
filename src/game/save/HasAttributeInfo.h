// Something with a list of upgradable attributes. A list that a save left out is
// absent (null in the JSON form), which the look-ups treat as empty.
#pragma once

#include "game/save/AttributeInfo.h"

#include <optional>
#include <vector>

namespace Korvath {

class HasAttributeInfo {
public:
    virtual ~HasAttributeInfo() = default;

    [[nodiscard]] virtual AttributeInfo* GetAttributeInfo(int attribute);
    [[nodiscard]] const AttributeInfo* GetAttributeInfo(int attribute) const;
    void Update(int attribute, int level);
    virtual void Reset();

    std::optional<std::vector<AttributeInfo>> Attributes;

    bool operator==(const HasAttributeInfo&) const = default;
};

}  // namespace Korvath
