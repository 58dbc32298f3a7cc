// DRUIForm: screens: asset, UI group and the instance rules; the id is the form id.
#pragma once

#include "game/data/DataRow.h"

#include <string>

namespace Korvath {

// Maps a form id to its asset, its UI group and two flags. Columns reads them in that order after
// the id and gives up at the first bad column; the flags start as false until a row has been
// parsed.
class DRUIForm : public DataRow<DRUIForm> {
public:
    [[nodiscard]] const std::string& AssetName() const { return m_AssetName; }
    [[nodiscard]] const std::string& UIGroupName() const { return m_UIGroupName; }
    [[nodiscard]] bool AllowMultiInstance() const { return m_AllowMultiInstance; }
    [[nodiscard]] bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

    template <typename Io, typename Self>
    static bool Columns(Io& io, Self& self) {
        if (!io.Int(self.m_Id)) return false;
        if (!io.String(self.m_AssetName)) return false;
        if (!io.String(self.m_UIGroupName)) return false;
        // An empty flag column in text is an error rather than false, so both flags have to be
        // spelled out in each text row.
        if (!io.Bool(self.m_AllowMultiInstance)) return false;
        if (!io.Bool(self.m_PauseCoveredUIForm)) return false;
        return true;
    }

private:
    std::string m_AssetName;
    std::string m_UIGroupName;
    bool m_AllowMultiInstance{};
    bool m_PauseCoveredUIForm{};
};

}  // namespace Korvath
