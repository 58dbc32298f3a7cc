// What the screens need of the game controller: the mode switches (is one
// under way, which mode runs, the four entries), the school state, the purchase
// steps and the reception income. The session registers its controller with
// GameEntry for its lifetime, so the screens, the school and the tests reach
// the same one; the resource bar is also handed it as its open data.
#pragma once

#include "game/entry/GameEntry.h"
#include "game/session/GameModeKind.h"
#include "game/save/ArenaInfo.h"
#include "game/save/SchoolInfo.h"

#include <functional>

namespace Korvath {

class IGameController {
public:
    virtual ~IGameController() = default;

    [[nodiscard]] virtual bool SwitchingMode() const = 0;
    [[nodiscard]] virtual GameModeKind CurrentMode() const = 0;
    virtual void EnterBusinessMode() = 0;
    virtual void EnterAssassinateMode() = 0;
    virtual void EnterClimbTowerMode() = 0;
    virtual void EnterBattleMode() = 0;
    // A fresh run of that mini-game, straight from whatever mode runs (a result
    // panel's retry and its switches): no stop at the school in between.
    virtual void PlayMiniGame(GameModeKind kind) = 0;

    [[nodiscard]] virtual const SchoolInfo& School() const = 0;
    // Stores the new balance, refreshes the resource bar and fires CoinChangedEventArgs.
    virtual void AddCoin(double amount, bool showTip) = 0;
    // Replaces the arena of the same plot, appends this one and saves the school.
    virtual void AddArena(const ArenaInfo& arena) = 0;
    // Takes the price and saves apply's changes to the school in one write; false
    // (and nothing changes) when the saved coins do not cover the price.
    virtual bool Purchase(double price, const std::function<void(SchoolInfo&)>& apply) = 0;
    // A mini-game's reward: coins and jade stored together in one write, then announced.
    virtual void CreditReward(double coins, double jade) = 0;
    // The coins one registration at a desk pays.
    [[nodiscard]] virtual double GetReceptionIncome() const = 0;

    // The controller of the session that is open, or null between sessions.
    [[nodiscard]] static IGameController* Instance() { return GameEntry::Controller(); }
};

}  // namespace Korvath
