// DRPara: named parameters; a parameter is the first row whose Name is the key, and its reader parses Value.
#pragma once

#include "game/data/DataRow.h"

#include <string>

namespace Korvath {

class DRPara : public DataRow<DRPara> {
public:
    [[nodiscard]] const std::string& Name() const { return m_Name; }
    [[nodiscard]] const std::string& Value() const { return m_Value; }

    template <typename Io, typename Self>
    static bool Columns(Io& io, Self& self) {
        if (!io.Int(self.m_Id)) return false;
        if (!io.String(self.m_Name)) return false;
        if (!io.String(self.m_Value)) return false;
        return true;
    }

private:
    std::string m_Name;
    std::string m_Value;
};

}  // namespace Korvath
