// What the screens need of the game controller: the mode switches (is one
// under way, which mode runs, the four entries), the school state, the purchase
// steps and the reception income. The session's controller registers itself as
// the instance for its lifetime, so the screens, the school and the tests reach
// the same one; the resource bar is also handed it as its open data.
#pragma once

#include "game/save/ArenaInfo.h"
#include "game/save/SchoolInfo.h"

#include <cassert>
#include <functional>

namespace Korvath {

enum class GameModeKind { None, Business, Assassinate, ClimbTower, Battle };

class IGameController {
public:
    virtual ~IGameController() = default;

    [[nodiscard]] virtual bool SwitchingMode() const = 0;
    [[nodiscard]] virtual GameModeKind CurrentMode() const = 0;
    virtual void EnterBusinessMode() = 0;
    virtual void EnterAssassinateMode() = 0;
    virtual void EnterClimbTowerMode() = 0;
    virtual void EnterBattleMode() = 0;

    [[nodiscard]] virtual const SchoolInfo& School() const = 0;
    // Stores the new balance, refreshes the resource bar and fires CoinChangedEventArgs.
    virtual void AddCoin(double amount, bool showTip) = 0;
    // Replaces the arena of the same plot, appends this one and saves the school.
    virtual void AddArena(const ArenaInfo& arena) = 0;
    // Takes the price and saves apply's changes to the school in one write; false
    // (and nothing changes) when the saved coins do not cover the price.
    virtual bool Purchase(double price, const std::function<void(SchoolInfo&)>& apply) = 0;
    // The coins one registration at a desk pays.
    [[nodiscard]] virtual double GetReceptionIncome() const = 0;

    // The controller of the session that is open, or null between sessions.
    [[nodiscard]] static IGameController* Instance() { return s_Instance; }

protected:
    // A controller registers itself for its lifetime; two at once is a programmer error.
    void SetInstance(IGameController* controller) {
        assert((controller == nullptr) != (s_Instance == nullptr) && "one game controller at a time");
        assert((controller != nullptr || s_Instance == this) && "only the registered controller leaves");
        s_Instance = controller;
    }

private:
    static inline IGameController* s_Instance = nullptr;
};

}  // namespace Korvath
