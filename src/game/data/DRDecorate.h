// DRDecorate: decorations an arena unlocks at income milestones.
#pragma once

#include "engine/core/Math.h"
#include "game/data/DataEnums.h"
#include "game/data/DataRow.h"
#include "game/data/EnumColumn.h"
#include "game/data/RowColumns.h"
#include "game/data/ArenaType.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvath {

// The kind of arena and the level a decoration belongs to sit beside its looks. Columns fills the
// fields in one pass and stops at the first column that fails, so the fields before it already
// hold new values when a row is refused.
class DRDecorate : public DataRow<DRDecorate> {
public:
    // The type is written with its namespace because this method's own name hides the enum inside
    // the class.
    [[nodiscard]] Korvath::ArenaType ArenaType() const { return m_ArenaType; }
    [[nodiscard]] int Lv() const { return m_Lv; }
    [[nodiscard]] const std::string& Icon() const { return m_Icon; }
    [[nodiscard]] const Engine::Vector3& Scale() const { return m_Scale; }
    [[nodiscard]] const std::string& Des() const { return m_Des; }
    [[nodiscard]] DecorationType Type() const { return m_Type; }
    [[nodiscard]] const std::string& AtlasName() const { return m_AtlasName; }
    [[nodiscard]] const Engine::Vector3& PScale() const { return m_PScale; }
    [[nodiscard]] int PCount() const { return m_PCount; }
    [[nodiscard]] const std::optional<std::vector<std::string>>& ReplaceImageNames() const { return m_ReplaceImageNames; }

    template <typename Io, typename Self>
    static bool Columns(Io& io, Self& self) {
        if (!io.Int(self.m_Id)) return false;
        // Reading accepts 1 to 3 here; a 0 or a 4 fails the whole row.
        if (!EnumColumn<1, 3>(io, self.m_ArenaType)) return false;
        if (!io.Int(self.m_Lv)) return false;
        if (!io.String(self.m_Icon)) return false;
        if (!RowColumns::Vector3(io, self.m_Scale)) return false;
        if (!io.String(self.m_Des)) return false;
        // The bounds match DecorationType, from Floor at 1 to WallDecoration at 5. A new
        // enumerator needs the upper bound raised as well, or rows using it are refused.
        if (!EnumColumn<1, 5>(io, self.m_Type)) return false;
        if (!io.String(self.m_AtlasName)) return false;
        if (!RowColumns::Vector2AsVector3(io, self.m_PScale)) return false;
        if (!io.Int(self.m_PCount)) return false;
        if (!RowColumns::OptionalList(io, self.m_ReplaceImageNames)) return false;
        return true;
    }

private:
    // Zero until a row is read, which is outside the range Columns accepts.
    Korvath::ArenaType m_ArenaType{};
    int m_Lv{};
    std::string m_Icon;
    Engine::Vector3 m_Scale;
    std::string m_Des;
    DecorationType m_Type{};
    std::string m_AtlasName;
    Engine::Vector3 m_PScale;
    int m_PCount{};
    std::optional<std::vector<std::string>> m_ReplaceImageNames;
};

}  // namespace Korvath
