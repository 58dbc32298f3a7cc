// What an upgrade screen is opened with: which kind of upgrade, and for arenas
// and desks which one (-1 when the screen has no index, as for recruiting).
#pragma once

#include "game/data/DataEnums.h"

namespace Korvath {

class UpgradeFormData {
public:
    explicit UpgradeFormData(UpgradeType type) : m_Type(type) {}
    UpgradeFormData(int index, UpgradeType type) : m_Index(index), m_Type(type) {}

    [[nodiscard]] int Index() const { return m_Index; }
    void SetIndex(int index) { m_Index = index; }
    [[nodiscard]] UpgradeType Type() const { return m_Type; }
    void SetType(UpgradeType type) { m_Type = type; }

private:
    int m_Index = -1;
    UpgradeType m_Type;
};

}  // namespace Korvath
