#include "game/flow/GameController.h"

#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GlobalLight.h"
#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "game/data/SchoolParameters.h"
#include "game/data/DRUIForm.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/events/BoostChangedEventArgs.h"
#include "game/session/events/CoinChangedEventArgs.h"
#include "game/session/events/JadeChangedEventArgs.h"
#include "game/platform/IAdSource.h"
#include "game/platform/MobileSDKComponent.h"
#include "game/save/IncomeEstimate.h"
#include "game/session/BoostPrices.h"
#include "game/session/Towns.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/modes/battle/BattleMode.h"
#include "game/modes/stealth/AssassinateMode.h"
#include "game/modes/tower/ClimbTowerMode.h"
#include "game/save/SettingExtension.h"
#include "game/school/BusinessMode.h"
#include "game/ui/SourceBarForm.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIGroups.h"

#include <algorithm>
#include <chrono>
#include <cassert>
#include <exception>
#include <utility>

namespace Korvath {
namespace {

using Engine::Log;

constexpr float DayLight = 1.0f;
// Only the assassinate mode dims the light. The way back through EnterBusinessMode restores
// DayLight, so the battle and tower modes need not set it.
constexpr float NightLight = 0.23f;

}  // namespace

GameController* GameController::Current() { return GameEntry::Session(); }

GameController& GameController::Instance() {
    GameController* controller = Current();
    assert(controller != nullptr && "no game session is open");
    return *controller;
}

GameController::GameController() {
    OnInit();
    GameEntry::RegisterSession(this, this);
}

GameController::~GameController() {
    if (m_OpenUIForm.Active()) OnLeave(true);
    CommitFees();
    GameEntry::RegisterSession(nullptr, nullptr);
}

GameModeKind GameController::CurrentMode() const { return m_GameMode != nullptr ? m_GameMode->Kind() : GameModeKind::None; }

// Without a school, before loading or after OnLeave, callers get a shared empty one instead of a
// null. A reference to the real school ends with the session, so don't keep it longer.
const SchoolInfo& GameController::School() const {
    static const SchoolInfo s_None;
    return m_SchoolInfo ? *m_SchoolInfo : s_None;
}

void GameController::OnInit() {
    auto& settings = GameEntry::Setting();
    const int mapId = Constant::Configs::DefaultMapId;
    // A file that held nothing of this game was set aside at open: the player is told, as of any damage.
    const std::string aside = GameEntry::App().CanRun() ? GameEntry::App().Services().SaveKeptAside() : std::string();
    if (!aside.empty()) {
        Log::Error("The saved progress held nothing of this game; it is kept as '{0}' and a new school starts.", aside);
        m_SaveDamages.push_back({aside, "it held nothing of this game", false});
    }
    if (!SaveRepair::HasSavedGame(settings, mapId)) {
        // One batch: a kill during the first start leaves nothing, so the next start is a first start again.
        settings.Batch([&] {
            SettingExtension::SetCoinCount(settings, Towns::StartCoins());
            SettingExtension::SetJadeCoin(settings, Towns::StartJade());
            m_SchoolInfo = SchoolInfo::Create(mapId);
            m_SchoolInfo->Save();
            SettingExtension::SetGameVersion(settings, Constant::Configs::GameVersion);
        });
        return;
    }
    SavedGame saved = SaveRepair::Load(settings, GameEntry::DataTable(), mapId);
    m_SchoolInfo = std::move(saved.school);
    m_SaveDamages.insert(m_SaveDamages.end(), saved.damages.begin(), saved.damages.end());
    LoadBoosts();
}

void GameController::OnEnter(const std::any& userData) {
    if (auto* const* procedure = std::any_cast<ProcedureMain*>(&userData); procedure && *procedure)
        m_FireProgress = [main = *procedure] { main->FireProgressEvent(); };
    auto& events = GameEntry::Event();
    m_OpenUIForm = events.Subscribe<Framework::OpenUIFormSuccessEventArgs>([this](const Framework::OpenUIFormSuccessEventArgs& e) { OnOpenUIFormSuccess(e); });
    m_OpenUIFormFailure = events.Subscribe<Framework::OpenUIFormFailureEventArgs>([this](const Framework::OpenUIFormFailureEventArgs& e) { OnOpenUIFormFailure(e); });
    EnterBusinessMode();
    // The catch-up's total was earned with the boosts of its time already counted.
    m_Offline = std::make_unique<OfflineProgress>(GameEntry::App().Loop(), [this](double coins) { Credit(coins); }, [this] { SaveBoosts(); });
    m_Offline->Begin(AwayMark::Now(), GameEntry::App().Options().awaySeconds);
    // A save that does not read is told on screen, not only in a log nobody sees on a phone.
    if (GameEntry::App().CanRun() && GameEntry::App().Services().UnreadableSave())
        (void)UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SaveProblemForm);
}

void GameController::RetryRefusedSave(float realElapseSeconds) {
    auto& settings = GameEntry::Setting();
    if (!settings.SaveFailure()) {
        m_SaveRetryIn = SaveRetrySeconds;
        return;
    }
    // A quiet school makes no change to carry the retry: a timer does, so what was
    // refused lands as soon as there is room (the store checkpoints first).
    m_SaveRetryIn -= realElapseSeconds;
    if (m_SaveRetryIn > 0) return;
    m_SaveRetryIn = SaveRetrySeconds;
    settings.Save();
}

void GameController::CountLesson() {
    if (m_Offline && m_Offline->CatchingUp()) m_Offline->CountLesson();
}

void GameController::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    RetryRefusedSave(realElapseSeconds);
    if (m_FeesHeldSince &&
        std::chrono::steady_clock::now() - *m_FeesHeldSince >= std::chrono::duration<double>(FeeCommitSeconds))
        CommitFees();
    if (std::exchange(m_RebuildSchool, false) && Mode<BusinessMode>() != nullptr) {
        SetLight(DayLight, Towns::Tint(School().Id));
        EnterMode(std::make_unique<BusinessMode>(), {});
    }
    if (m_GameMode && m_GameMode->Ready()) {
        m_GameMode->Update(elapseSeconds, realElapseSeconds);
        // The one route of the back key: an open pop-up takes it (the top one closes), else the mode.
        if (m_GameMode && GameEntry::Engine().Input().BackPressed() && GameEntry::UI().GetUIForms(UIGroups::Popup).empty())
            m_GameMode->Back();
    }
    // Boosts run on the school's time: while it runs, seen or caught up, and not in a mini-game.
    if (Mode<BusinessMode>() != nullptr && m_GameMode->Ready())
        for (const BoostKind ended : m_Boosts.Tick(elapseSeconds)) GameEntry::Event().Fire(BoostChangedEventArgs::Fill(ended, false));
    const bool schoolStands = Mode<BusinessMode>() != nullptr && m_GameMode->Ready() && m_SourceBarForm;
    if (m_Offline) m_Offline->Update(schoolStands, realElapseSeconds);
}

void GameController::OnPresenceChanged(bool away) {
    // A paused game may be killed without another word.
    CommitFees();
    if (!m_Offline) return;
    if (away) {
        m_Offline->Leave(AwayMark::Now());
    } else {
        m_Offline->Return(AwayMark::Now());
    }
}

void GameController::OnLeave(bool isShutdown) {
    CommitFees();
    if (m_Offline) m_Offline->End();
    m_Offline.reset();
    m_OpenUIForm.Reset();
    m_OpenUIFormFailure.Reset();
    if (m_GameMode) m_GameMode->Leave(isShutdown);
    m_GameMode.reset();
    CloseSourceBar();
    m_FireProgress = nullptr;
    m_SwitchingMode = false;
    m_SchoolInfo.reset();
}

void GameController::EnterMode(std::unique_ptr<BaseMode> mode, const std::any& userData) {
    if (m_SwitchingMode) return;
    m_SwitchingMode = true;
    if (m_GameMode) {
        m_GameMode->Leave(false);
        m_GameMode.reset();
        // A pop-up belongs to the mode it was opened in: one left open would go on
        // buying for the school inside a mini-game.
        CloseAllPopups();
    }
    m_GameMode = std::move(mode);
    m_GameMode->Enter(userData);
    m_SwitchingMode = false;
}

bool GameController::ReturnFromMiniGame() {
    if (m_GameMode == nullptr || m_GameMode->Kind() == GameModeKind::Business) return false;
    EnterBusinessMode();
    return true;
}

void GameController::EnterBusinessMode() {
    if (m_SwitchingMode) return;
    if (!m_SourceBarForm && !m_SourceBarOpening) OpenSourceBar();
    SetLight(DayLight, Towns::Tint(School().Id));
    const std::optional<SchoolLeft> left = std::exchange(m_SchoolLeft, std::nullopt);
    // The school's draws go on from where it left them: the minutes played
    // through are the minutes the school would have had.
    if (left) Engine::Random::Restore(left->random);
    EnterMode(std::make_unique<BusinessMode>(), {});
    if (left && m_Offline) m_Offline->BeginPlayed(GameEntry::App().Loop().Clock().Time() - left->at);
}

void GameController::EnterAssassinateMode() {
    if (m_SwitchingMode || ReturnFromMiniGame()) return;
    PlayMiniGame(GameModeKind::Assassinate);
}

void GameController::EnterBattleMode() {
    if (m_SwitchingMode || ReturnFromMiniGame()) return;
    PlayMiniGame(GameModeKind::Battle);
}

void GameController::EnterClimbTowerMode() {
    if (m_SwitchingMode || ReturnFromMiniGame()) return;
    PlayMiniGame(GameModeKind::ClimbTower);
}

void GameController::PlayMiniGame(GameModeKind kind) {
    // The school is playing its unseen minutes: they finish first.
    if (m_SwitchingMode || (m_Offline && m_Offline->CatchingUp())) return;
    std::unique_ptr<BaseMode> mode;
    switch (kind) {
        case GameModeKind::Assassinate: mode = std::make_unique<AssassinateMode>(); break;
        case GameModeKind::ClimbTower: mode = std::make_unique<ClimbTowerMode>(); break;
        case GameModeKind::Battle: mode = std::make_unique<BattleMode>(); break;
        case GameModeKind::None:
        case GameModeKind::Business: return;
    }
    // The school runs on unseen while the mini-game is played; its time is played
    // through when the player comes back (see EnterBusinessMode).
    if (CurrentMode() == GameModeKind::Business) {
        m_SchoolLeft = SchoolLeft{.at = GameEntry::App().Loop().Clock().Time(), .random = Engine::Random::Save()};
        if (m_Offline) m_Offline->HoldMarks(true);
    }
    // The tower fills the screen; the other two keep the bar.
    if (kind == GameModeKind::ClimbTower) CloseSourceBar();
    else if (!m_SourceBarForm && !m_SourceBarOpening) OpenSourceBar();
    SetLight(kind == GameModeKind::Assassinate ? NightLight : DayLight, Engine::Color::White());
    EnterMode(std::move(mode), {});
}

void GameController::CreditReward(double coins, double jade) {
    if (coins > 0) AddCoin(coins);
    // A reward is no routine fee: it is written at once.
    CommitFees();
    if (jade > 0) (void)EarnJade(jade);
}

void GameController::CloseAllPopups() {
    auto& ui = GameEntry::UI();
    for (Framework::UIFormLogic* form : ui.GetUIForms(UIGroups::Popup)) ui.CloseUIForm(*form);
    ui.CloseLoadingUIForms(UIGroups::Popup);
}

void GameController::AddCoin(double coin, bool showTip) {
    // Every fee the school earns (registrations and lessons) comes here: the boost
    // and the reputation of the towns before count once, in this one place.
    Credit(coin > 0 ? coin * m_Boosts.Factor(BoostKind::DoubleIncome) * Towns::IncomeFactor(Reputation()) : coin, true);
    (void)showTip;
}

void GameController::Credit(double coin, bool fee) {
    // While the school catches up, earnings are held and credited once at the end.
    if (m_Offline && m_Offline->CatchingUp()) {
        m_Offline->Hold(coin);
        return;
    }
    auto& settings = GameEntry::Setting();
    const auto write = [&] { SettingExtension::SetCoinCount(settings, SettingExtension::GetCoinCount(settings) + coin); };
    if (fee) {
        // A committed write for every fee made a busy school wait on the disk.
        settings.Defer(write);
        if (!m_FeesHeldSince) m_FeesHeldSince = std::chrono::steady_clock::now();
    } else {
        write();
        m_FeesHeldSince.reset();
    }
    GameEntry::Event().Fire(CoinChangedEventArgs::Fill());
}

void GameController::CommitFees() {
    if (!std::exchange(m_FeesHeldSince, std::nullopt)) return;
    GameEntry::Setting().Flush();
}

SaveRepairNotice GameController::SaveRepair() const {
    if (m_SaveDamages.empty()) return SaveRepairNotice::None;
    const bool reset = std::any_of(m_SaveDamages.begin(), m_SaveDamages.end(), [](const SaveDamage& d) { return !d.restored; });
    return reset ? SaveRepairNotice::Reset : SaveRepairNotice::Restored;
}

// The reward video's answer reaches the session that asked, if it is still there.
class GameController::BoostVideo final : public IAdSource {
public:
    explicit BoostVideo(GameController& session) : m_Session(session) {}
    void AdEvent(bool played, AdType adType) override { m_Session.OnBoostVideo(played, adType); }

private:
    GameController& m_Session;
};

void GameController::LoadBoosts() {
    auto& settings = GameEntry::Setting();
    const std::string key(BoostState::Key);
    const std::string text = settings.GetString(key, "");
    if (text.empty()) return;
    if (const std::optional<BoostState> boosts = BoostState::FromText(text)) {
        m_Boosts = *boosts;
        return;
    }
    // Kept and told like any damaged value: the boosts start over, the text stays for a look.
    Log::Error("The saved value '{0}' is not a boost record ('{1}'): it is kept as '{2}' and no boost runs.", key, text.substr(0, 200),
               SettingExtension::DamagedKey(key));
    settings.Batch([&] {
        settings.SetString(SettingExtension::DamagedKey(key), text);
        settings.RemoveSetting(key);
    });
    m_SaveDamages.push_back({key, "it is not a boost record", false});
}

void GameController::SaveBoosts() { GameEntry::Setting().SetString(std::string(BoostState::Key), m_Boosts.ToText()); }

using BoostPrices::JadePriceOf;
using BoostPrices::TimedBoostOf;

bool GameController::Offered(AdType kind) const {
    if (!m_SchoolInfo) return false;
    if (TimedBoostOf(kind)) return true;
    if (kind == AdType::Windfall) return IncomeEstimate::CoinsPerSecond(*m_SchoolInfo) > 0 && m_Boosts.WindfallWait() <= 0;
    if (kind == AdType::ClaimOfflineReward) return !m_OfflineRewardTaken && UncollectedCoins() > 0;
    return false;
}

void GameController::Give(AdType kind) {
    if (const std::optional<BoostKind> timed = TimedBoostOf(kind)) {
        m_Boosts.Grant(*timed);
        SaveBoosts();
    } else if (kind == AdType::Windfall) {
        // Worth the minutes of what the school earns, its town's reputation included.
        Credit(IncomeEstimate::CoinsPerSecond(*m_SchoolInfo) * 60 * WindfallMinutes * Towns::IncomeFactor(Reputation()));
        m_Boosts.StartWindfallWait();
        SaveBoosts();
    } else if (kind == AdType::ClaimOfflineReward) {
        m_OfflineRewardTaken = true;
        Credit(UncollectedCoins());
    }
}

void GameController::AnnounceGiven(AdType kind) {
    if (const std::optional<BoostKind> timed = TimedBoostOf(kind)) GameEntry::Event().Fire(BoostChangedEventArgs::Fill(*timed, true));
}

CommandResult GameController::BuyBoost(AdType kind) {
    if (!Offered(kind)) return CommandResult::NotOffered;
    auto& settings = GameEntry::Setting();
    const double price = JadePriceOf(kind);
    const double jade = SettingExtension::GetJadeCoin(settings);
    if (jade < price) return CommandResult::TooExpensive;
    const BoostState boosts = m_Boosts;
    const bool taken = m_OfflineRewardTaken;
    try {
        settings.Commit([&] {
            SettingExtension::SetJadeCoin(settings, jade - price);
            Give(kind);
        });
    } catch (const std::exception& e) {
        // Nothing of it reached the store, so none of it may stay in memory.
        m_Boosts = boosts;
        m_OfflineRewardTaken = taken;
        Log::Error("'{0}' for {1} jade could not be saved and was undone: {2}", AdTypeName(kind), price, e.what());
        return CommandResult::NotSaved;
    }
    GameEntry::Event().Fire(JadeChangedEventArgs::Fill(-price));
    AnnounceGiven(kind);
    return CommandResult::Done;
}

bool GameController::WatchBoostVideo(AdType kind) {
    if (!Offered(kind) || !GameEntry::IsInitialized()) return false;
    if (!m_Video) m_Video = std::make_shared<BoostVideo>(*this);
    GameEntry::MobileSDK().ShowRewardVideo(m_Video, kind);
    return true;
}

void GameController::OnBoostVideo(bool played, AdType kind) {
    if (!played || !Offered(kind)) return;
    auto& settings = GameEntry::Setting();
    const BoostState boosts = m_Boosts;
    const bool taken = m_OfflineRewardTaken;
    try {
        settings.Commit([&] { Give(kind); });
    } catch (const std::exception& e) {
        m_Boosts = boosts;
        m_OfflineRewardTaken = taken;
        Log::Error("The reward of a video for '{0}' could not be saved: {1}", AdTypeName(kind), e.what());
        return;
    }
    AnnounceGiven(kind);
}

double GameController::Coins() const { return SettingExtension::GetCoinCount(GameEntry::Setting()); }
double GameController::Jade() const { return SettingExtension::GetJadeCoin(GameEntry::Setting()); }
double GameController::UncollectedCoins() const { return m_Offline ? m_Offline->UncollectedCoins() : 0; }
double GameController::Reputation() const { return SettingExtension::GetReputation(GameEntry::Setting()); }

CommandResult GameController::Execute(const SchoolCommand& command) {
    if (!m_SchoolInfo) return CommandResult::NotOffered;
    const bool town = command.kind == CommandKind::OpenTown;
    // The school playing its unseen minutes finishes them in the town they were earned in.
    if (town && m_Offline && m_Offline->CatchingUp()) return CommandResult::NotOffered;
    const CommandResult result = SchoolCommands::Execute(*m_SchoolInfo, command, GameEntry::Setting(), GameEntry::Event());
    // The scene is rebuilt for the new school at the next frame, not under the screen that asked.
    if (town && result == CommandResult::Done) m_RebuildSchool = true;
    return result;
}

bool GameController::EarnJade(double amount) { return SchoolCommands::EarnJade(amount, GameEntry::Setting(), GameEntry::Event()); }
bool GameController::SpendJade(double amount) { return SchoolCommands::SpendJade(amount, GameEntry::Setting(), GameEntry::Event()); }

void GameController::AddArena(const ArenaInfo& arena) {
    if (!m_SchoolInfo) return;
    m_SchoolInfo->AddArena(arena);
    m_SchoolInfo->Save();
}

double GameController::GetReceptionIncome() const {
    return CurrentMode() == GameModeKind::Business ? BusinessMode::ReceptionIncome : 0;
}

// A catch-up runs the school in frames nobody sees, and the drawn ones between
// them show the away panel: bursts and floating amounts would only be shown and
// hidden again, and their particles' draws would change the school's dice.
bool GameController::NobodyWatches() const {
    return GameEntry::App().Loop().FastForwarding() || (m_Offline && m_Offline->CatchingUp());
}

void GameController::FireProgressEvent() {
    if (m_FireProgress) m_FireProgress();
}

void GameController::SetLight(float intensity, const Engine::Color& color) {
    if (Engine::GlobalLight* light = GameEntry::GlobalLight()) {
        light->SetIntensity(intensity);
        light->SetColor(color);
    }
}

void GameController::OpenSourceBar() {
    const auto* table = GameEntry::DataTable().GetDataTable<DRUIForm>();
    const DRUIForm* row = table ? table->GetDataRow(SourceBarFormId) : nullptr;
    // A missing table or row is only a warning. The opening slot stays empty, so the next entry
    // into the school tries again.
    if (row == nullptr) {
        Log::Warning("Can not load UI form '{0}' from data table.", SourceBarFormId);
        return;
    }
    // The cast to IGameController* matters: any_cast matches the exact stored type, and
    // OnOpenUIFormSuccess asks for that one. A plain this would be stored as GameController* and
    // its answer ignored.
    m_SourceBarOpening = GameEntry::UI().OpenUIForm(AssetUtility::GetUIFormAsset(row->AssetName()), row->UIGroupName(),
                                                    Constant::AssetPriority::UIFormAsset, row->PauseCoveredUIForm(),
                                                    std::any(static_cast<IGameController*>(this)), row->AllowMultiInstance());
}

void GameController::CloseSourceBar() {
    auto& ui = GameEntry::UI();
    // Covers a bar that is open and one still loading. The UI is asked first because it may have
    // dropped the form already, leaving a stale id here.
    for (const auto& serial : {m_SourceBarForm, m_SourceBarOpening})
        if (serial && (ui.HasUIForm(*serial) || ui.IsLoadingUIForm(*serial))) ui.CloseUIForm(*serial);
    m_SourceBarForm.reset();
    m_SourceBarOpening.reset();
}

void GameController::OnOpenUIFormSuccess(const Framework::OpenUIFormSuccessEventArgs& opened) {
    const auto* owner = std::any_cast<IGameController*>(&opened.UserData);
    if (owner == nullptr || *owner != this || opened.SerialId != m_SourceBarOpening) return;
    auto* bar = dynamic_cast<SourceBarForm*>(opened.Logic);
    if (bar == nullptr) return;
    m_SourceBarOpening.reset();
    m_SourceBarForm = opened.SerialId;
    FireProgressEvent();
}

void GameController::OnOpenUIFormFailure(const Framework::OpenUIFormFailureEventArgs& failed) {
    if (failed.SerialId != m_SourceBarOpening) return;
    // The school plays on without its bar; the next entry into the school tries again.
    m_SourceBarOpening.reset();
    Log::Error("The resource bar did not open: {0}", failed.ErrorMessage);
}

}  // namespace Korvath
