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

#include <functional>
#include <vector>

namespace Korvath::Testing {

// Coins, jade and reputation are read from GameEntry::Setting() on each call and not held here, so
// the settings must be in place before a test asks for them. The school, the mode and the boosts
// are plain public fields that a test may set directly.
class FakeGameController final : public IGameController {
public:
    // The fields are initialised before this body runs, so the session is registered with its
    // school already made; the destructor withdraws it before they are destroyed.
    FakeGameController() { GameEntry::RegisterSession(this, nullptr); }
    ~FakeGameController() override { GameEntry::RegisterSession(nullptr, nullptr); }

    GameModeKind mode = GameModeKind::Business;
    bool switching = false;
    // Copied into switching by each mode request, so setting it later has no effect until the next
    // one. While it is true, SwitchingMode() stays true until the test clears switching itself.
    bool staysSwitching = false;
    // Each mode asked for, in call order and with repeats; mode keeps only the last.
    std::vector<GameModeKind> entered;
    SchoolInfo school = SchoolInfo::Create(1);
    SaveRepairNotice saveRepair = SaveRepairNotice::None;
    BoostState boosts;
    // The commands the screens ran that were done, in order.
    std::vector<SchoolCommand> executed;

    [[nodiscard]] bool SwitchingMode() const override { return switching; }
    [[nodiscard]] GameModeKind CurrentMode() const override { return mode; }
    void EnterBusinessMode() override { Enter(GameModeKind::Business); }
    void EnterAssassinateMode() override { Enter(GameModeKind::Assassinate); }
    void EnterClimbTowerMode() override { Enter(GameModeKind::ClimbTower); }
    void EnterBattleMode() override { Enter(GameModeKind::Battle); }
    void PlayMiniGame(GameModeKind kind) override { Enter(kind); }
    // The jade is dropped, so Jade() does not change; the coins take the AddCoin() path and
    // announce the new balance.
    void CreditReward(double coins, double /*jade*/) override { AddCoin(coins, false); }

    [[nodiscard]] const SchoolInfo& School() const override { return school; }
    [[nodiscard]] double Coins() const override { return SettingExtension::GetCoinCount(GameEntry::Setting()); }
    [[nodiscard]] double Jade() const override { return SettingExtension::GetJadeCoin(GameEntry::Setting()); }
    [[nodiscard]] double Reputation() const override { return SettingExtension::GetReputation(GameEntry::Setting()); }
    [[nodiscard]] SaveRepairNotice SaveRepair() const override { return saveRepair; }
    void AddCoin(double amount, bool) override { SetCoins(Coins() + amount); }
    // The game's own commands over this school: the screens buy as in the game.
    [[nodiscard]] CommandResult Execute(const SchoolCommand& command) override {
        const CommandResult result = SchoolCommands::Execute(school, command, GameEntry::Setting(), GameEntry::Event());
        // A refused command is still reported to the caller but is not recorded.
        if (result == CommandResult::Done) executed.push_back(command);
        return result;
    }
    bool EarnJade(double amount) override { return SchoolCommands::EarnJade(amount, GameEntry::Setting(), GameEntry::Event()); }
    [[nodiscard]] bool SpendJade(double amount) override { return SchoolCommands::SpendJade(amount, GameEntry::Setting(), GameEntry::Event()); }
    [[nodiscard]] const BoostState& Boosts() const override { return boosts; }
    [[nodiscard]] CommandResult BuyBoost(AdType) override { return CommandResult::NotOffered; }
    bool WatchBoostVideo(AdType) override { return false; }
    [[nodiscard]] bool BoostOffered(AdType) const override { return false; }
    [[nodiscard]] double GetReceptionIncome() const override { return BusinessMode::ReceptionIncome; }
    // Null even while CurrentMode() names a mode, since no mode object stands behind it.
    [[nodiscard]] BaseMode* GameMode() const override { return nullptr; }
    [[nodiscard]] bool NobodyWatches() const override { return false; }
    void CountLesson() override {}
    void FireProgressEvent() override {}

    // Saves before it fires, so a listener that reads the balance on the event finds the new one.
    // AddCoin() ends here too: with 100 saved, adding 5 stores 105 and fires once.
    static void SetCoins(double coins) {
        SettingExtension::SetCoinCount(GameEntry::Setting(), coins);
        GameEntry::Event().Fire(CoinChangedEventArgs::Fill());
    }

private:
    // The mode changes at once even when the switch is left under way, so CurrentMode() can
    // already name the new mode while SwitchingMode() is true.
    void Enter(GameModeKind next) {
        entered.push_back(next);
        mode = next;
        switching = staysSwitching;
    }
};

}  // namespace Korvath::Testing
