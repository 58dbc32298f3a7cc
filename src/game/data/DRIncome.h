// DRIncome: the teaching-income curve: milestones per arena kind in ascending Lv.
#pragma once

#include "game/data/DataRow.h"
#include "game/data/EnumColumn.h"
#include "game/data/ArenaType.h"

#include <string>

namespace Korvath {

class DRIncome : public DataRow<DRIncome> {
public:
    [[nodiscard]] ArenaType Type() const { return m_Type; }
    [[nodiscard]] int Lv() const { return m_Lv; }
    [[nodiscard]] int Multiple() const { return m_Multiple; }
    [[nodiscard]] float Base() const { return m_Base; }
    [[nodiscard]] float Extra() const { return m_Extra; }

    // Both readers and the binary writer walk this one list, so its order is the column order of
    // the text and binary forms alike. Lv and Multiple are both plain integers: swapping their
    // lines would still parse and would quietly exchange their values.
    template <typename Io, typename Self>
    static bool Columns(Io& io, Self& self) {
        if (!io.Int(self.m_Id)) return false;
        // The bounds are checked on reading only; the writer puts out whatever value the row
        // holds.
        if (!EnumColumn<1, 3>(io, self.m_Type)) return false;
        if (!io.Int(self.m_Lv)) return false;
        if (!io.Int(self.m_Multiple)) return false;
        if (!io.Float(self.m_Base)) return false;
        if (!io.Float(self.m_Extra)) return false;
        return true;
    }

private:
    ArenaType m_Type{};
    int m_Lv{};
    int m_Multiple{};
    float m_Base{};
    float m_Extra{};
};

}  // namespace Korvath
