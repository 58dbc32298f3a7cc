// What the screens, the school and its agents need of the game controller: the
// mode switches (is one under way, which mode runs, the four entries), the school state and the
// balances to read, the school's commands (the only way to buy) and the
// reception income. The session registers its controller with
// GameEntry for its lifetime, so the screens, the school and the tests reach
// the same one; the resource bar is also handed it as its open data.
#pragma once

#include "game/entry/GameEntry.h"
#include "game/session/BaseMode.h"
#include "game/session/GameModeKind.h"
#include "game/save/ArenaInfo.h"
#include "game/save/SchoolInfo.h"
#include "game/session/SchoolCommands.h"
#include "game/platform/AdType.h"
#include "game/save/BoostState.h"

namespace Korvath {

// A damaged save found at start: none, every damaged value restored from its
// last good copy, or some had none and were reset.
enum class SaveRepairNotice { None, Restored, Reset };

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
    [[nodiscard]] virtual BaseMode* GameMode() const = 0;
    // The current mode when it is a T (each mode class names its ModeKind), else null.
    template <typename T>
    [[nodiscard]] T* Mode() const {
        BaseMode* mode = GameMode();
        return mode != nullptr && mode->Kind() == T::ModeKind ? static_cast<T*>(mode) : nullptr;
    }
    // Nobody sees these frames (a catch-up or a fast-forward plays them): effects
    // that only show something are not shown.
    [[nodiscard]] virtual bool NobodyWatches() const = 0;
    // One lesson paid, for the catch-up's totals.
    virtual void CountLesson() = 0;
    // One loading step done (the school's scene is up).
    virtual void FireProgressEvent() = 0;

    [[nodiscard]] virtual const SchoolInfo& School() const = 0;
    // The saved balances, as the views show them.
    [[nodiscard]] virtual double Coins() const = 0;
    [[nodiscard]] virtual double Jade() const = 0;
    [[nodiscard]] virtual double Reputation() const = 0;
    // Coins the school earned while the player was away: saved already, but not
    // yet collected from the away panel, so the bar leaves them out until then.
    [[nodiscard]] virtual double UncollectedCoins() const { return 0; }
    // What the start found of a damaged save and did about it, for the line under the bar.
    [[nodiscard]] virtual SaveRepairNotice SaveRepair() const = 0;
    // Stores the new balance and fires CoinChangedEventArgs (earnings; purchases
    // go through Execute).
    virtual void AddCoin(double amount, bool showTip) = 0;
    // Runs one of the school's commands (SchoolCommands::Execute on this school).
    [[nodiscard]] virtual CommandResult Execute(const SchoolCommand& command) = 0;
    virtual bool EarnJade(double amount) = 0;
    [[nodiscard]] virtual bool SpendJade(double amount) = 0;
    // The boosts running and their time left.
    [[nodiscard]] virtual const BoostState& Boosts() const = 0;
    // Buys with jade, in one durable write: a timed boost (DoubleIncome,
    // MoreRecruit, FastRegister), a Windfall, or the away earnings once more
    // (ClaimOfflineReward, while they wait on the away panel). NotOffered for
    // another kind or a reward that is not there; TooExpensive without the jade.
    [[nodiscard]] virtual CommandResult BuyBoost(AdType kind) = 0;
    // The same for a reward video: the bridge plays one and the boost comes when
    // it was watched to the end. False when there is nothing to watch it for.
    virtual bool WatchBoostVideo(AdType kind) = 0;
    // Whether kind can be had now (a Windfall needs an income and the last one's
    // wait run out, the away earnings once more need the away panel's uncollected coins).
    [[nodiscard]] virtual bool BoostOffered(AdType kind) const = 0;
    // A mini-game's reward: coins and jade, each stored durably and announced.
    virtual void CreditReward(double coins, double jade) = 0;
    // The coins one registration at a desk pays.
    [[nodiscard]] virtual double GetReceptionIncome() const = 0;

    // The controller of the session that is open, or null between sessions.
    [[nodiscard]] static IGameController* Instance() { return GameEntry::Controller(); }
};

}  // namespace Korvath
