// DRUI: entries of the upgrade screens; for arena rows SubType % 100 is the attribute id.
#pragma once

#include "game/data/DataEnums.h"
#include "game/data/DataRow.h"
#include "game/data/EnumColumn.h"

#include <string>

namespace Korvath {

// Describes one entry of an upgrade screen: which kind of upgrade it belongs to, its sub type, and
// the names used for icon, title, content and attribute. Columns checks the kind against its range
// and takes the remaining columns as they come.
class DRUI : public DataRow<DRUI> {
public:
    [[nodiscard]] UpgradeType Type() const { return m_Type; }
    // An arena row with 203 here refers to attribute 3, as 203 % 100 is 3.
    [[nodiscard]] int SubType() const { return m_SubType; }
    [[nodiscard]] const std::string& Icon() const { return m_Icon; }
    [[nodiscard]] const std::string& TitleName() const { return m_TitleName; }
    [[nodiscard]] const std::string& ContentName() const { return m_ContentName; }
    [[nodiscard]] const std::string& Attribute() const { return m_Attribute; }

    template <typename Io, typename Self>
    static bool Columns(Io& io, Self& self) {
        if (!io.Int(self.m_Id)) return false;
        // The bounds repeat the first and last values of UpgradeType. A value added to the enum
        // needs the upper bound raised too, or rows using it fail to parse.
        if (!EnumColumn<1, 3>(io, self.m_Type)) return false;
        if (!io.Int(self.m_SubType)) return false;
        if (!io.String(self.m_Icon)) return false;
        if (!io.String(self.m_TitleName)) return false;
        if (!io.String(self.m_ContentName)) return false;
        if (!io.String(self.m_Attribute)) return false;
        return true;
    }

private:
    UpgradeType m_Type{};
    int m_SubType{};
    std::string m_Icon;
    std::string m_TitleName;
    std::string m_ContentName;
    std::string m_Attribute;
};

}  // namespace Korvath
