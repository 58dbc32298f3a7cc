// DRScene: scenes and the music each one plays (0 = none).
#pragma once

#include "game/data/DataRow.h"

#include <string>

namespace Korvath {

// Pairs a scene's asset name with the id of its music, filled by Columns in the order id, name,
// music. The name accessor returns a reference into the row, so it lives no longer than the row
// does.
class DRScene : public DataRow<DRScene> {
public:
    [[nodiscard]] const std::string& AssetName() const { return m_AssetName; }
    [[nodiscard]] int BackgroundMusicId() const { return m_BackgroundMusicId; }

    template <typename Io, typename Self>
    static bool Columns(Io& io, Self& self) {
        if (!io.Int(self.m_Id)) return false;
        if (!io.String(self.m_AssetName)) return false;
        if (!io.Int(self.m_BackgroundMusicId)) return false;
        return true;
    }

private:
    std::string m_AssetName;
    int m_BackgroundMusicId{};
};

}  // namespace Korvath
