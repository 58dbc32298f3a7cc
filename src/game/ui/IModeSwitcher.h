// What the resource bar needs of the game controller: whether a mode switch is
// under way, which mode runs, and the four mode entries. The controller is
// handed to the bar as its open data.
#pragma once

namespace Korvath {

enum class GameModeKind { None, Business, Assassinate, ClimbTower, Battle };

class IModeSwitcher {
public:
    virtual ~IModeSwitcher() = default;
    [[nodiscard]] virtual bool SwitchingMode() const = 0;
    [[nodiscard]] virtual GameModeKind CurrentMode() const = 0;
    virtual void EnterBusinessMode() = 0;
    virtual void EnterAssassinateMode() = 0;
    virtual void EnterClimbTowerMode() = 0;
    virtual void EnterBattleMode() = 0;
};

}  // namespace Korvath
