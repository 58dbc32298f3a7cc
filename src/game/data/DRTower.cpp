/*
 * Works out a duel's kill total and an enemy's patience from one row, and checks that the floors
 * can carry the duel. Columns calls FloorProblem while reading, once both towers and the direction
 * are filled in, because the check needs all three.
 */
#include "game/data/DRTower.h"

#include "game/data/DataTableExtension.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace Korvath {

int DRTower::TotalEnemyCount() const {
    const auto add = [](int sum, const TowerLevelInfo& floor) { return sum + floor.Count; };
    return std::accumulate(m_LeftTower.begin(), m_LeftTower.end(), std::accumulate(m_RightTower.begin(), m_RightTower.end(), 0, add), add);
}

float DRTower::Patience(int kill) const {
    // With a pair of 6 and 0.5, kill 4 waits 4 seconds and kill 9 reaches 1.5; later kills stay
    // there.
    return std::max(MinPatience, m_Patience[0] - m_Patience[1] * static_cast<float>(kill));
}

std::string DRTower::FormatPair(const std::array<float, 2>& pair) { return fmt::format("{0},{1}", pair[0], pair[1]); }

std::optional<std::array<float, 2>> DRTower::ParsePair(const std::string& text) {
    const auto pieces = DataTableExtension::SplitList(text);
    if (pieces.size() != 2) return std::nullopt;
    const auto base = ColumnParse::Float(pieces[0]);
    const auto step = ColumnParse::Float(pieces[1]);
    if (!base || !step) return std::nullopt;
    return std::array<float, 2>{*base, *step};
}

std::string DRTower::FloorProblem() const {
    for (const auto* tower : {&m_LeftTower, &m_RightTower}) {
        for (std::size_t i = 0; i < tower->size(); ++i) {
            // Checked before the total is used, since a negative count could cancel out another
            // floor's enemies in the sum.
            if ((*tower)[i].Count < 0)
                return fmt::format("floor {0} of the {1} tower has a negative count", i + 1, tower == &m_LeftTower ? "left" : "right");
        }
    }
    const int kills = TotalEnemyCount();
    if (kills < 1) return "the towers hold no enemy to defeat";
    const bool leftFirst = m_Direction != 0;
    // The tower faced first takes the odd kill: 5 kills need 3 floors there (kills 0, 2, 4) and 2
    // on the other (kills 1, 3).
    const struct {
        const char* name;
        std::size_t floors;
        int needed;
    } towers[] = {{leftFirst ? "left" : "right", (leftFirst ? m_LeftTower : m_RightTower).size(), (kills + 1) / 2},
                  {leftFirst ? "right" : "left", (leftFirst ? m_RightTower : m_LeftTower).size(), kills / 2}};
    for (const auto& tower : towers) {
        if (static_cast<int>(tower.floors) < tower.needed)
            return fmt::format("{0} kills need {1} floors on the {2} tower, which has {3}", kills, tower.needed, tower.name, tower.floors);
    }
    // Empty text tells Columns that the towers pass.
    return {};
}

}  // namespace Korvath
