// The one owner of the player's school and of the current game mode. The main
// procedure enters, updates and leaves it; the school's agents and screens use
// its coin operations. Creating it runs the start of a game: a first start takes
// the coins from the "Defalut_Resource" parameter and saves a new school; a later
// start loads the saved school, putting right (and reporting) whatever it finds
// damaged, see SaveRepair.
//
// Mode switches share one frame guarded by SwitchingMode: a switch asked for
// while another runs (from a mode's OnEnter or OnLeave) is dropped. A mini-game
// switch asked for from another mini-game returns to the school instead.
#pragma once

#include "engine/core/Random.h"
#include "framework/event/EventSubscription.h"
#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "game/flow/OfflineProgress.h"
#include "game/save/SaveRepair.h"
#include "game/save/SchoolInfo.h"
#include "game/session/BaseMode.h"
#include "game/session/IGameController.h"

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Korvath {

class GameController final : public IGameController {
public:
    static constexpr int SourceBarFormId = 5;

    // The open session's controller (GameBootstrap::OpenSession); using it while
    // no session is open is a programmer error.
    [[nodiscard]] static GameController& Instance();
    // The open session's controller, or null between sessions.
    [[nodiscard]] static GameController* Current();

    // Runs the start of a game (after the data tables are loaded) and registers
    // as the one controller until destroyed. GameBootstrap owns it.
    GameController();
    ~GameController() override;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // Enters the school. userData: the main procedure (a ProcedureMain*), whose
    // FireProgressEvent the resource bar's opening calls as the last loading step.
    void OnEnter(const std::any& userData);
    void OnUpdate(float elapseSeconds, float realElapseSeconds);
    void OnLeave(bool isShutdown);
    // The player left the running game (background, hidden window) or came back:
    // the time away is paid on return as at a start (OfflineProgress).
    void OnPresenceChanged(bool away);

    void EnterBusinessMode() override;
    void EnterAssassinateMode() override;
    void EnterBattleMode() override;
    void EnterClimbTowerMode() override;
    void PlayMiniGame(GameModeKind kind) override;
    void CreditReward(double coins, double jade) override;
    // The frame the four switches share (after their preparation): leave and drop
    // the current mode, make mode current and enter it. Dropped while switching.
    void EnterMode(std::unique_ptr<BaseMode> mode, const std::any& userData);

    // Fees earned wait in memory (every read sees them) and reach the disk at most
    // this many seconds of real time after the first of them, with the next other
    // write (a purchase carries them), or when the player leaves, the game is
    // paused or the session closes: a crash loses at most that much income.
    static constexpr double FeeCommitSeconds = 2;

    // Adds coin (negative to spend) to the coin count and tells every listener;
    // a fee's write may wait, see FeeCommitSeconds.
    void AddCoin(double coin, bool showTip) override;
    void AddCoin(double coin) { AddCoin(coin, false); }
    [[nodiscard]] double Coins() const override;
    [[nodiscard]] double Jade() const override;
    [[nodiscard]] double UncollectedCoins() const override;
    [[nodiscard]] double Reputation() const override;
    [[nodiscard]] SaveRepairNotice SaveRepair() const override;
    [[nodiscard]] const BoostState& Boosts() const override { return m_Boosts; }
    [[nodiscard]] CommandResult BuyBoost(AdType kind) override;
    bool WatchBoostVideo(AdType kind) override;
    [[nodiscard]] bool BoostOffered(AdType kind) const override { return Offered(kind); }
    // The school's commands over this session's school; NotOffered without one.
    [[nodiscard]] CommandResult Execute(const SchoolCommand& command) override;
    bool EarnJade(double amount) override;
    [[nodiscard]] bool SpendJade(double amount) override;
    // A trainee finished a lesson (and has been paid for it).
    void CountLesson() override;
    // The catch-up with the time the game was closed; null outside a school session.
    [[nodiscard]] const OfflineProgress* Offline() const { return m_Offline.get(); }
    [[nodiscard]] OfflineProgress* Offline() { return m_Offline.get(); }
    // Replaces the arena of the same slot (moving it to the end) and saves the
    // school. Costs nothing: buying one is the BuildArena command.
    void AddArena(const ArenaInfo& info);
    void AddArena(const ArenaInfo* info) {
        if (info != nullptr) AddArena(*info);
    }

    [[nodiscard]] double GetReceptionIncome() const override;
    [[nodiscard]] bool NobodyWatches() const override;
    void FireProgressEvent() override;

    // What FireProgressEvent calls, for drivers other than the main procedure.
    void SetProgressCallback(std::function<void()> callback) { m_FireProgress = std::move(callback); }

    [[nodiscard]] bool Ready() const { return true; }
    [[nodiscard]] bool SwitchingMode() const override { return m_SwitchingMode; }
    [[nodiscard]] GameModeKind CurrentMode() const override;
    [[nodiscard]] BaseMode* GameMode() const override { return m_GameMode.get(); }
    // The school; between OnLeave and the next start there is none.
    [[nodiscard]] std::optional<SchoolInfo>& SchoolState() { return m_SchoolInfo; }
    // The school, or an empty one when there is none.
    [[nodiscard]] const SchoolInfo& School() const override;
    // The open resource bar's serial id, or nothing.
    [[nodiscard]] std::optional<int> SourceBarFormSerialId() const { return m_SourceBarForm; }
    // What the start found damaged and how it was put right; the resource bar
    // tells the player when this is not empty.
    [[nodiscard]] const std::vector<SaveDamage>& SaveDamages() const { return m_SaveDamages; }

private:
    class BoostVideo;
    // What kind gives (no price), written into the store: inside the caller's write.
    void Give(AdType kind);
    [[nodiscard]] bool Offered(AdType kind) const;
    // A reward video for kind was watched to the end (or not).
    void OnBoostVideo(bool played, AdType kind);
    // The announcement of what Give gave, after its write.
    static void AnnounceGiven(AdType kind);
    void LoadBoosts();
    void SaveBoosts();
    // Stores coins as they are (the catch-up's total, a windfall): no boost applies.
    // A fee's write may wait in memory; any other is made at once.
    void Credit(double coins, bool fee = false);
    // Writes the fees waiting in memory.
    void CommitFees();
    // While the store refuses writes, tries them again every few seconds of real time.
    void RetryRefusedSave(float realElapseSeconds);
    void OnInit();
    // True when the current mode is a mini-game: the switch then goes to the school.
    [[nodiscard]] bool ReturnFromMiniGame();
    static void CloseAllPopups();
    void OpenSourceBar();
    void CloseSourceBar();
    static void SetLight(float intensity, const Engine::Color& color);
    void OnOpenUIFormSuccess(const Framework::OpenUIFormSuccessEventArgs& opened);
    void OnOpenUIFormFailure(const Framework::OpenUIFormFailureEventArgs& failed);

    std::function<void()> m_FireProgress;
    std::optional<int> m_SourceBarForm;
    std::optional<int> m_SourceBarOpening;
    bool m_SwitchingMode = false;
    std::unique_ptr<BaseMode> m_GameMode;
    std::optional<SchoolInfo> m_SchoolInfo;
    std::vector<SaveDamage> m_SaveDamages;
    std::unique_ptr<OfflineProgress> m_Offline;
    BoostState m_Boosts;
    bool m_OfflineRewardTaken = false;
    bool m_RebuildSchool = false;
    std::shared_ptr<BoostVideo> m_Video;
    // When the school was left for a mini-game, and where the random source stood.
    struct SchoolLeft {
        double at = 0;
        Engine::Random::State random;
    };
    std::optional<SchoolLeft> m_SchoolLeft;
    static constexpr float SaveRetrySeconds = 5;
    float m_SaveRetryIn = SaveRetrySeconds;
    // Since when fees wait in memory for their write (nothing: none wait).
    std::optional<std::chrono::steady_clock::time_point> m_FeesHeldSince;
    Framework::EventSubscription m_OpenUIForm;
    Framework::EventSubscription m_OpenUIFormFailure;
};

}  // namespace Korvath
