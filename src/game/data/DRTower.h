// DRTower: the floors of the two towers of the dart duel, bottom first, and the
// side the player faces first (0: the right tower, 1: the left one).
//
// Every floor's Count adds to the kills that win the duel; enemies do not crowd
// a floor. Kill k's enemy stands on floor k / 2 of the faced tower for even k and
// of the other tower for odd k, so a row is refused unless the faced tower has
// (kills + 1) / 2 floors and the other kills / 2: a duel never runs out of floors.
#pragma once

#include "game/data/DataRow.h"
#include "game/data/TowerLevelInfo.h"

#include <string>
#include <vector>

namespace Korvath {

class DRTower : public DataRow<DRTower> {
public:
    [[nodiscard]] const std::vector<TowerLevelInfo>& LeftTower() const { return m_LeftTower; }
    [[nodiscard]] const std::vector<TowerLevelInfo>& RightTower() const { return m_RightTower; }
    [[nodiscard]] int Direction() const { return m_Direction; }
    // The kills that win: the sum of every floor's Count.
    [[nodiscard]] int TotalEnemyCount() const;

    template <typename Io, typename Self>
    static bool Columns(Io& io, Self& self) {
        if (!io.Int(self.m_Id)) return false;
        if (!TowerColumn(io, self.m_LeftTower)) return false;
        if (!TowerColumn(io, self.m_RightTower)) return false;
        if (!io.Int(self.m_Direction)) return false;
        if constexpr (!Io::IsWriter) {
            if (self.m_Direction != 0 && self.m_Direction != 1) {
                return io.Fail("must be 0 or 1", std::to_string(self.m_Direction));
            }
            if (const std::string problem = self.FloorProblem(); !problem.empty()) {
                return io.Fail(problem, std::to_string(self.m_Direction));
            }
        }
        return true;
    }

private:
    // Why the towers cannot hold the duel, or nothing.
    [[nodiscard]] std::string FloorProblem() const;

    template <typename Io, typename Value>
    static bool TowerColumn(Io& io, Value& floors) {
        if constexpr (Io::IsWriter) {
            return io.String(FormatTowerLevels(floors));
        } else {
            std::string text;
            if (!io.String(text)) return false;
            std::string problem;
            auto parsed = ParseTowerLevels(text, problem);
            if (!parsed) return io.Fail(problem, text);
            floors = std::move(*parsed);
            return true;
        }
    }

    std::vector<TowerLevelInfo> m_LeftTower;
    std::vector<TowerLevelInfo> m_RightTower;
    int m_Direction = 0;
};

}  // namespace Korvath
