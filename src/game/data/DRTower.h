// DRTower: the floors of the two towers of the dart duel, bottom first, and the
// side the player faces first (0: the right tower, 1: the left one).
//
// Every floor's Count adds to the kills that win the duel; enemies do not crowd
// a floor. Kill k's enemy stands on floor k / 2 of the faced tower for even k and
// of the other tower for odd k, so a row is refused unless the faced tower has
// (kills + 1) / 2 floors and the other kills / 2: a duel never runs out of floors.
//
// Each enemy is a little harder than the one before: Swing ("base,per kill")
// is the aim line's speed in degrees a second for the first enemy and what
// each kill adds, Patience ("base,per kill") how long an enemy waits at its
// spot before it throws first, and what each kill takes off (never below
// MinPatience).
#pragma once

#include "game/data/DataRow.h"
#include "game/data/TowerLevelInfo.h"

#include <array>
#include <optional>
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
    static constexpr float MinPatience = 1.5f;
    // For the enemy of kill k (k from 0).
    [[nodiscard]] float SwingSpeed(int kill) const { return m_Swing[0] + m_Swing[1] * static_cast<float>(kill); }
    [[nodiscard]] float Patience(int kill) const;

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
        if (!PairColumn(io, self.m_Swing)) return false;
        if constexpr (!Io::IsWriter) {
            if (self.m_Swing[0] <= 0 || self.m_Swing[1] < 0) return io.Fail("the swing must be faster than 0 and never slow down", FormatPair(self.m_Swing));
        }
        if (!PairColumn(io, self.m_Patience)) return false;
        if constexpr (!Io::IsWriter) {
            if (self.m_Patience[0] <= 0 || self.m_Patience[1] < 0) return io.Fail("the patience must be longer than 0 and never grow", FormatPair(self.m_Patience));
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

    [[nodiscard]] static std::string FormatPair(const std::array<float, 2>& pair);
    [[nodiscard]] static std::optional<std::array<float, 2>> ParsePair(const std::string& text);
    template <typename Io, typename Value>
    static bool PairColumn(Io& io, Value& pair) {
        if constexpr (Io::IsWriter) {
            return io.String(FormatPair(pair));
        } else {
            std::string text;
            if (!io.String(text)) return false;
            const auto parsed = ParsePair(text);
            if (!parsed) return io.Fail("must be two numbers, \"base,per kill\"", text);
            pair = *parsed;
            return true;
        }
    }

    std::vector<TowerLevelInfo> m_LeftTower;
    std::vector<TowerLevelInfo> m_RightTower;
    int m_Direction = 0;
    std::array<float, 2> m_Swing{30, 0};
    std::array<float, 2> m_Patience{6, 0};
};

}  // namespace Korvath
