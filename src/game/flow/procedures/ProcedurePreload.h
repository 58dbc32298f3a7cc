// Loads what the game needs before its first scene: the default config, the
// sixteen data tables and the "Scene", "UI" and "Role" atlases, counting one
// progress step per answer (success or failure). It moves on only when every
// item has loaded; a failed item is logged once and keeps the start-up here.
#pragma once

#include "game/flow/procedures/ProcedureBase.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace Korvath {

class ProcedurePreload final : public ProcedureBase {
public:
    static constexpr std::array<std::string_view, 16> DataTableNames{
        "Entity", "Music", "Scene", "Sound", "UIForm", "Build", "Arena", "Reception",
        "Recruit", "UI", "Para", "Role", "Income", "Decorate", "Assassinate", "Tower"};
    static constexpr std::array<std::string_view, 3> SpriteAtlasNames{"Scene", "UI", "Role"};

    [[nodiscard]] int Current() const { return m_Current; }
    [[nodiscard]] int Total() const { return m_Total; }

protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    void LoadConfig(std::string_view configName);
    void LoadDataTable(std::string_view dataTableName);
    void LoadSpriteAtlas(std::string_view atlasName);
    void FireProgressEvent();
    void Subscribe();

    std::map<std::string, bool> m_LoadedFlag;
    int m_Current = 0;
    int m_Total = 0;
    std::array<Framework::EventSubscription, 4> m_Handlers;
    // Atlas answers that come after this procedure was left are ignored.
    int m_Entry = 0;
};

}  // namespace Korvath
