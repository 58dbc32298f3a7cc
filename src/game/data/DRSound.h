// DRSound: sound effects with their play settings; MaxDistance is read but not applied.
#pragma once

#include "game/data/DataRow.h"

#include <string>

namespace Korvath {

// Carries what is needed to play one sound effect. Columns is the one place that fixes the column
// order for the text and both binary directions, so moving a read there changes the format of
// each.
class DRSound : public DataRow<DRSound> {
public:
    [[nodiscard]] const std::string& AssetName() const { return m_AssetName; }
    [[nodiscard]] int Priority() const { return m_Priority; }
    [[nodiscard]] bool Loop() const { return m_Loop; }
    [[nodiscard]] float Volume() const { return m_Volume; }
    [[nodiscard]] float SpatialBlend() const { return m_SpatialBlend; }
    [[nodiscard]] float MaxDistance() const { return m_MaxDistance; }

    template <typename Io, typename Self>
    static bool Columns(Io& io, Self& self) {
        if (!io.Int(self.m_Id)) return false;
        if (!io.String(self.m_AssetName)) return false;
        if (!io.Int(self.m_Priority)) return false;
        // In text this takes true or false in any letter case; 1 or 0 fails the row.
        if (!io.Bool(self.m_Loop)) return false;
        // No range is checked here: a text value of 1.5 or -1 passes as long as it is a finite
        // number.
        if (!io.Float(self.m_Volume)) return false;
        if (!io.Float(self.m_SpatialBlend)) return false;
        if (!io.Float(self.m_MaxDistance)) return false;
        return true;
    }

private:
    std::string m_AssetName;
    int m_Priority{};
    bool m_Loop{};
    float m_Volume{};
    float m_SpatialBlend{};
    float m_MaxDistance{};
};

}  // namespace Korvath
