// DRBuild: one arena kind that can be built: its price, looks, facility limit and
// the base price of its teaching-income upgrades. The binary form carries two
// columns the text form lacks (Scene after the id, Place after the name); nothing
// reads them.
#pragma once

#include "game/data/DataRow.h"
#include "game/data/EnumColumn.h"
#include "game/data/ArenaType.h"

#include <string>

namespace Korvath {

class DRBuild : public DataRow<DRBuild> {
public:
    [[nodiscard]] int Scene() const { return m_Scene; }
    [[nodiscard]] ArenaType Type() const { return m_Type; }
    [[nodiscard]] double Cost() const { return m_Cost; }
    [[nodiscard]] const std::string& Icon() const { return m_Icon; }
    [[nodiscard]] const std::string& Name() const { return m_Name; }
    [[nodiscard]] const std::string& Place() const { return m_Place; }
    [[nodiscard]] int Facility() const { return m_Facility; }
    [[nodiscard]] const std::string& Entity() const { return m_Entity; }
    [[nodiscard]] const std::string& Template() const { return m_Template; }
    [[nodiscard]] float BaseCost() const { return m_BaseCost; }
    [[nodiscard]] const std::string& Desc() const { return m_Desc; }

    template <typename Io, typename Self>
    static bool Columns(Io& io, Self& self) {
        if (!io.Int(self.m_Id)) return false;
        if constexpr (Io::IsBinary) {
            if (!io.Int(self.m_Scene)) return false;
        }
        if (!EnumColumn<1, 3>(io, self.m_Type)) return false;
        if (!io.Double(self.m_Cost)) return false;
        if (!io.String(self.m_Icon)) return false;
        if (!io.String(self.m_Name)) return false;
        if constexpr (Io::IsBinary) {
            if (!io.String(self.m_Place)) return false;
        }
        if (!io.Int(self.m_Facility)) return false;
        if (!io.String(self.m_Entity)) return false;
        if (!io.String(self.m_Template)) return false;
        if (!io.Float(self.m_BaseCost)) return false;
        if (!io.String(self.m_Desc)) return false;
        return true;
    }

private:
    int m_Scene = 0;
    ArenaType m_Type{};
    double m_Cost = 0;
    std::string m_Icon;
    std::string m_Name;
    std::string m_Place;
    int m_Facility = 0;
    std::string m_Entity;
    std::string m_Template;
    float m_BaseCost = 0;
    std::string m_Desc;
};

}  // namespace Korvath
