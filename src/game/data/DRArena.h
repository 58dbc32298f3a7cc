// DRArena: the value and upgrade price of one level of an arena attribute
// (Count: facilities; TeachingSpeed: training seconds). Count rows also name the
// teaching-income level the upgrade waits for. The next level is the row of the
// same arena kind and attribute one level higher.
#pragma once

#include "game/data/DataRow.h"
#include "game/data/RowColumns.h"
#include "game/data/IUpgradeInfo.h"

namespace Korvath {

class DRArena : public DataRow<DRArena>, public IUpgradeInfo {
public:
    [[nodiscard]] int BuildId() const { return m_BuildId; }
    [[nodiscard]] int Attribute() const override { return m_Attribute; }
    [[nodiscard]] int Level() const override { return m_Level; }
    [[nodiscard]] float Para() const override { return m_Para; }
    [[nodiscard]] double Cost() const override { return m_Cost; }
    [[nodiscard]] int Condition() const { return m_Condition; }

    [[nodiscard]] std::shared_ptr<const IUpgradeInfo> GetNextUpgradeInfo() const override;

    template <typename Io, typename Self>
    static bool Columns(Io& io, Self& self) {
        if (!io.Int(self.m_Id)) return false;
        if (!io.Int(self.m_BuildId)) return false;
        if (!io.Int(self.m_Attribute)) return false;
        if (!io.Int(self.m_Level)) return false;
        if (!io.Float(self.m_Para)) return false;
        if (!RowColumns::OptionalDouble(io, self.m_Cost)) return false;
        if (!io.Int(self.m_Condition)) return false;
        return true;
    }

private:
    int m_BuildId = 0;
    int m_Attribute = 0;
    int m_Level = 0;
    float m_Para = 0;
    double m_Cost = 0;
    int m_Condition = 0;
};

}  // namespace Korvath
