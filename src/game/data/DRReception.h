// DRReception: one level of one reception desk: registration seconds and the
// price of the next level. Desks level up on their own: the next level is the
// row of the same desk index one level higher.
#pragma once

#include "game/data/DataRow.h"
#include "game/data/RowColumns.h"
#include "game/data/IUpgradeInfo.h"

#include <string>

namespace Korvath {

class DRReception : public DataRow<DRReception>, public IUpgradeInfo {
public:
    [[nodiscard]] int Level() const override { return m_Level; }
    [[nodiscard]] int Attribute() const override { return -1; }
    [[nodiscard]] float Para() const override { return m_Para; }
    [[nodiscard]] double Cost() const override { return m_Cost; }
    [[nodiscard]] int Index() const { return m_Index; }

    [[nodiscard]] std::shared_ptr<const IUpgradeInfo> GetNextUpgradeInfo() const override;

    template <typename Io, typename Self>
    static bool Columns(Io& io, Self& self) {
        if (!io.Int(self.m_Id)) return false;
        if (!io.Int(self.m_Level)) return false;
        if (!io.Float(self.m_Para)) return false;
        if constexpr (!Io::IsWriter) {
            // The registration seconds divide progress and registrations per minute.
            if (!(self.m_Para > 0)) return io.Fail("must be greater than 0", std::to_string(self.m_Para));
        }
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
