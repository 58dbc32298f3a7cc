// The ids of the game's screens. Each value is also the id of the screen's row
// in the UI form table, which names its template and its UI group.
#pragma once

#include <cstdint>

namespace Korvath {

enum class UIFormId : std::int32_t {
    Undefined = 0,
    BuildForm = 1,
    RecruitUpgradeForm = 2,
    ArenaUpgradeForm = 3,
    ReceptionUpgradeForm = 4,
    SourceBarForm = 5,
    CallForm = 6,
    SlideHandForm = 7,
    AttackForm = 8,
    AssassinateForm = 9,
    TowerForm = 10,
    SettingForm = 11,
    AwayForm = 12,
    SaveProblemForm = 13,
    ResultForm = 14,
    DefendForm = 15,
    BoostForm = 20,
};

}  // namespace Korvath
