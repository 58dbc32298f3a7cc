// DRReception: one level of one reception desk: registration seconds and the
// price of the next level.
#pragma once

#include "game/data/DataRow.h"
#include "game/data/RowColumns.h"

namespace Korvath {

class DRReception : public DataRow<DRReception> {
public:
    [[nodiscard]] int Level() const { return m_Level; }
    [[nodiscard]] int Attribute() const { return -1; }
    [[nodiscard]] float Para() const { return m_Para; }
    [[nodiscard]] double Cost() const { return m_Cost; }
    [[nodiscard]] int Index() const { return m_Index; }

    template <typename Io, typename Self>
    static bool Columns(Io& io, Self& self) {
        if (!io.Int(self.m_Id)) return false;
        if (!io.Int(self.m_Level)) return false;
        if (!io.Float(self.m_Para)) return false;
        if (!RowColumns::OptionalDouble(io, self.m_Cost)) return false;
        if (!io.Int(self.m_Index)) return false;
        return true;
    }

private:
    int m_Level = 0;
    float m_Para = 0;
    double m_Cost = 0;
    int m_Index = 0;
};

}  // namespace Korvath
