// DRRole: character looks: the template of a character and the sprite names of its parts.
#pragma once

#include "game/data/DataEnums.h"
#include "game/data/DataRow.h"
#include "game/data/EnumColumn.h"

#include <string>
#include <vector>

namespace Korvath {

// Keeps one character look and exposes it through read-only accessors. Columns walks the fields in
// a fixed order, id, type, template, icons, and stops at the first one that fails, so columns read
// before a failure stay changed in the row.
class DRRole : public DataRow<DRRole> {
public:
    [[nodiscard]] RoleType Type() const { return m_Type; }
    [[nodiscard]] const std::string& Template() const { return m_Template; }
    [[nodiscard]] const std::vector<std::string>& Icon() const { return m_Icon; }

    template <typename Io, typename Self>
    static bool Columns(Io& io, Self& self) {
        if (!io.Int(self.m_Id)) return false;
        if (!EnumColumn<1, 4>(io, self.m_Type)) return false;
        if (!io.String(self.m_Template)) return false;
        // In text an empty column gives a list holding one empty string, not an empty list,
        // because the split always yields at least one piece.
        if (!io.List(self.m_Icon)) return false;
        return true;
    }

private:
    RoleType m_Type{};
    std::string m_Template;
    std::vector<std::string> m_Icon;
};

}  // namespace Korvath
