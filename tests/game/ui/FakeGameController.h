// A game controller for screen tests: a real school state and the saved coin
// balance, mode switches that take effect at once (or stay under way when
// told to), and a record of what the screens asked for.
#pragma once

#include "framework/event/EventManager.h"
#include "framework/setting/SettingManager.h"
#include "game/entry/GameEntry.h"
#include "game/session/events/CoinChangedEventArgs.h"
#include "game/save/SettingExtension.h"
#include "game/school/BusinessMode.h"
#include "game/session/IGameController.h"
#include "game/ui/SavedAmount.h"

#include <functional>
#include <vector>

namespace Korvath::Testing {

class FakeGameController final : public IGameController {
public:
    FakeGameController() { GameEntry::RegisterSession(this, nullptr); }
    ~FakeGameController() override { GameEntry::RegisterSession(nullptr, nullptr); }

    GameModeKind mode = GameModeKind::Business;
    bool switching = false;
    bool staysSwitching = false;
    std::vector<GameModeKind> entered;
    SchoolInfo school = SchoolInfo::Create(1);
    int arenasAdded = 0;
    int purchases = 0;

    [[nodiscard]] bool SwitchingMode() const override { return switching; }
    [[nodiscard]] GameModeKind CurrentMode() const override { return mode; }
    void EnterBusinessMode() override { Enter(GameModeKind::Business); }
    void EnterAssassinateMode() override { Enter(GameModeKind::Assassinate); }
    void EnterClimbTowerMode() override { Enter(GameModeKind::ClimbTower); }
    void EnterBattleMode() override { Enter(GameModeKind::Battle); }
    void PlayMiniGame(GameModeKind kind) override { Enter(kind); }
    void CreditReward(double coins, double /*jade*/) override { AddCoin(coins, false); }

    [[nodiscard]] const SchoolInfo& School() const override { return school; }
    void AddCoin(double amount, bool) override { SetCoins(SavedAmount::Read(SavedAmount::CoinCount) + amount); }
    void AddArena(const ArenaInfo& arena) override {
        ++arenasAdded;
        if (!school.Arenas) school.Arenas.emplace();
        std::erase_if(*school.Arenas, [&](const ArenaInfo& a) { return a.Index == arena.Index; });
        school.Arenas->push_back(arena);
    }

    // Takes the price and applies the change together, as the controller's one write.
    bool Purchase(double price, const std::function<void(SchoolInfo&)>& apply) override {
        if (SavedAmount::Read(SavedAmount::CoinCount) < price) return false;
        ++purchases;
        AddCoin(-price, false);
        apply(school);
        return true;
    }
    [[nodiscard]] double GetReceptionIncome() const override { return BusinessMode::ReceptionIncome; }

    static void SetCoins(double coins) {
        SettingExtension::SetCoinCount(GameEntry::Setting(), coins);
        GameEntry::Event().Fire(CoinChangedEventArgs::Fill());
    }

private:
    void Enter(GameModeKind next) {
        entered.push_back(next);
        mode = next;
        switching = staysSwitching;
    }
};

}  // namespace Korvath::Testing
