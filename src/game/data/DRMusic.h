// DRMusic: music tracks.
#pragma once

#include "game/data/DataRow.h"

#include <string>

namespace Korvath {

// The name is the sole field of its own; m_Id is not declared here and comes from the DataRow
// base.
class DRMusic : public DataRow<DRMusic> {
public:
    [[nodiscard]] const std::string& AssetName() const { return m_AssetName; }

    // The id has to be read first, as it precedes the name.
    template <typename Io, typename Self>
    static bool Columns(Io& io, Self& self) {
        if (!io.Int(self.m_Id)) return false;
        if (!io.String(self.m_AssetName)) return false;
        return true;
    }

private:
    std::string m_AssetName;
};

}  // namespace Korvath
