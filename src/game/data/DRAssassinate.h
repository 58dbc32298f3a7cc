// DRAssassinate: sections of the stealth course: the start section, then one guard section per stage.
#pragma once

#include "game/data/DataRow.h"

#include <string>

namespace Korvath {

// A plain record: Columns fills the fields and the getters hand them out, the strings by
// reference, so a caller must not keep those longer than the row.
class DRAssassinate : public DataRow<DRAssassinate> {
public:
    [[nodiscard]] int Level() const { return m_Level; }
    [[nodiscard]] int Stage() const { return m_Stage; }
    [[nodiscard]] int Enemy() const { return m_Enemy; }
    [[nodiscard]] const std::string& Patrol() const { return m_Patrol; }
    [[nodiscard]] const std::string& Template() const { return m_Template; }

    // The order of these calls is the stored layout. Swapping two Int lines would still read
    // without an error but put Stage into Level, so data and code must change together.
    template <typename Io, typename Self>
    static bool Columns(Io& io, Self& self) {
        if (!io.Int(self.m_Id)) return false;
        if (!io.Int(self.m_Level)) return false;
        if (!io.Int(self.m_Stage)) return false;
        if (!io.Int(self.m_Enemy)) return false;
        if (!io.String(self.m_Patrol)) return false;
        if (!io.String(self.m_Template)) return false;
        return true;
    }

private:
    int m_Level{};
    int m_Stage{};
    int m_Enemy{};
    std::string m_Patrol;
    std::string m_Template;
};

}  // namespace Korvath
