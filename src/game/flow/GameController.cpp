#include "game/flow/GameController.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/GlobalLight.h"
#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "game/data/DRPara.h"
#include "game/data/DRUIForm.h"
#include "game/data/DataTableExtension.h"
#include "game/entities/EntityExtension.h"
#include "game/entities/effects/CoinEffect.h"
#include "game/entities/effects/CoinTextEffect.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/events/CoinChangedEventArgs.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/modes/battle/BattleMode.h"
#include "game/modes/stealth/AssassinateMode.h"
#include "game/modes/tower/ClimbTowerMode.h"
#include "game/save/SettingExtension.h"
#include "game/school/BusinessMode.h"
#include "game/ui/SourceBarForm.h"

#include <algorithm>
#include <cassert>
#include <exception>

namespace Korvath {
namespace {

using Engine::Log;

constexpr float DayLight = 1.0f;
constexpr float NightLight = 0.23f;

// Coins and jade of a new game from the "Defalut_Resource" parameter ("coins,jade").
std::pair<double, double> DefaultResource() {
    const auto* table = GameEntry::DataTable().GetDataTable<DRPara>();
    const DRPara* row = table ? table->GetDataRow([](const DRPara& p) { return p.Name() == "Defalut_Resource"; }) : nullptr;
    if (row == nullptr) {
        Log::Error("Para table has no row 'Defalut_Resource': a new game starts without coins.");
        return {0, 0};
    }
    const auto pieces = DataTableExtension::SplitList(row->Value());
    double amounts[2] = {0, 0};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto value = i < pieces.size() ? ColumnParse::Double(pieces[i]) : std::nullopt;
        if (!value) Log::Error("Para 'Defalut_Resource' value '{0}': piece {1} is not a number.", row->Value(), i);
        amounts[i] = value.value_or(0);
    }
    return {amounts[0], amounts[1]};
}

}  // namespace

GameController* GameController::Current() { return dynamic_cast<GameController*>(IGameController::Instance()); }

GameController& GameController::Instance() {
    GameController* controller = Current();
    assert(controller != nullptr && "no game session is open");
    return *controller;
}

GameController::GameController() {
    OnInit();
    SetInstance(this);
}

GameController::~GameController() {
    if (m_OpenUIForm.Active()) OnLeave(true);
    SetInstance(nullptr);
}

GameModeKind GameController::CurrentMode() const {
    BaseMode* mode = m_GameMode.get();
    if (mode == nullptr) return GameModeKind::None;
    if (dynamic_cast<BusinessMode*>(mode)) return GameModeKind::Business;
    if (dynamic_cast<AssassinateMode*>(mode)) return GameModeKind::Assassinate;
    if (dynamic_cast<ClimbTowerMode*>(mode)) return GameModeKind::ClimbTower;
    if (dynamic_cast<BattleMode*>(mode)) return GameModeKind::Battle;
    return GameModeKind::None;
}

const SchoolInfo& GameController::School() const {
    static const SchoolInfo s_None;
    return m_SchoolInfo ? *m_SchoolInfo : s_None;
}

void GameController::OnInit() {
    auto& settings = GameEntry::Setting();
    const int mapId = Constant::Configs::DefaultMapId;
    if (!SaveRepair::HasSavedGame(settings, mapId)) {
        const auto [coins, jade] = DefaultResource();
        // One batch: a kill during the first start leaves nothing, so the next start is a first start again.
        settings.Batch([&, coins = coins, jade = jade] {
            SettingExtension::SetCoinCount(settings, coins);
            SettingExtension::SetJadeCoin(settings, jade);
            m_SchoolInfo = SchoolInfo::Create(mapId);
            m_SchoolInfo->Save();
            SettingExtension::SetGameVersion(settings, Constant::Configs::GameVersion);
        });
        return;
    }
    SavedGame saved = SaveRepair::Load(settings, GameEntry::DataTable(), mapId);
    m_SchoolInfo = std::move(saved.school);
    m_SaveDamages = std::move(saved.damages);
}

void GameController::OnEnter(const std::any& userData) {
    if (auto* const* procedure = std::any_cast<ProcedureMain*>(&userData); procedure && *procedure)
        m_FireProgress = [main = *procedure] { main->FireProgressEvent(); };
    auto& events = GameEntry::Event();
    m_OpenUIForm = events.Subscribe<Framework::OpenUIFormSuccessEventArgs>([this](const Framework::OpenUIFormSuccessEventArgs& e) { OnOpenUIFormSuccess(e); });
    m_OpenUIFormFailure = events.Subscribe<Framework::OpenUIFormFailureEventArgs>([this](const Framework::OpenUIFormFailureEventArgs& e) { OnOpenUIFormFailure(e); });
    EnterBusinessMode();
    SetLightIntensity(DayLight);
    m_Offline = std::make_unique<OfflineProgress>(GameEntry::App().Loop(), [this](double coins) { AddCoin(coins); });
    m_Offline->Begin(AwayMark::Now());
}

void GameController::CountLesson() {
    if (m_Offline && m_Offline->CatchingUp()) m_Offline->CountLesson();
}

void GameController::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    if (m_GameMode && m_GameMode->Ready()) m_GameMode->OnUpdate(elapseSeconds, realElapseSeconds);
    const bool schoolStands = dynamic_cast<BusinessMode*>(m_GameMode.get()) != nullptr && m_GameMode->Ready() && m_SourceBarForm;
    if (m_Offline) m_Offline->Update(schoolStands, realElapseSeconds);
}

void GameController::OnPresenceChanged(bool away) {
    if (!m_Offline) return;
    if (away) {
        m_Offline->Leave(AwayMark::Now());
    } else {
        m_Offline->Return(AwayMark::Now());
    }
}

void GameController::OnLeave(bool isShutdown) {
    if (m_Offline) m_Offline->End();
    m_Offline.reset();
    m_OpenUIForm.Reset();
    m_OpenUIFormFailure.Reset();
    if (m_GameMode) m_GameMode->OnLeave(isShutdown);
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
        m_GameMode->OnLeave(false);
        m_GameMode.reset();
    }
    m_GameMode = std::move(mode);
    m_GameMode->OnEnter(userData);
    m_SwitchingMode = false;
}

bool GameController::ReturnFromMiniGame() {
    if (m_GameMode == nullptr || dynamic_cast<BusinessMode*>(m_GameMode.get()) != nullptr) return false;
    EnterBusinessMode();
    return true;
}

void GameController::EnterBusinessMode() {
    if (m_SwitchingMode) return;
    if (!m_SourceBarForm && !m_SourceBarOpening) OpenSourceBar();
    SetLightIntensity(DayLight);
    EnterMode(std::make_unique<BusinessMode>(), {});
}

void GameController::EnterAssassinateMode() {
    if (m_SwitchingMode || ReturnFromMiniGame()) return;
    SetLightIntensity(NightLight);
    EnterMode(std::make_unique<AssassinateMode>(), {});
}

void GameController::EnterBattleMode() {
    if (m_SwitchingMode || ReturnFromMiniGame()) return;
    EnterMode(std::make_unique<BattleMode>(), {});
}

void GameController::EnterClimbTowerMode() {
    if (m_SwitchingMode || ReturnFromMiniGame()) return;
    CloseSourceBar();
    EnterMode(std::make_unique<ClimbTowerMode>(), {});
}

void GameController::AddCoin(double coin, bool /*showTip*/) {
    // While the school catches up, earnings are held and credited once at the end.
    if (m_Offline && m_Offline->CatchingUp()) {
        m_Offline->Hold(coin);
        return;
    }
    auto& settings = GameEntry::Setting();
    SettingExtension::SetCoinCount(settings, SettingExtension::GetCoinCount(settings) + coin);
    if (m_SourceBarForm)
        if (auto* bar = dynamic_cast<SourceBarForm*>(GameEntry::UI().GetUIForm(*m_SourceBarForm))) bar->UpdateCoin();
    GameEntry::Event().Fire(CoinChangedEventArgs::Fill());
}

void GameController::AddArena(const ArenaInfo& arena) {
    const ArenaInfo* info = &arena;
    if (!m_SchoolInfo) return;
    auto& arenas = m_SchoolInfo->Arenas ? *m_SchoolInfo->Arenas : m_SchoolInfo->Arenas.emplace();
    const auto same = std::find_if(arenas.begin(), arenas.end(), [&](const ArenaInfo& a) { return a.Index == info->Index; });
    if (same != arenas.end()) arenas.erase(same);
    arenas.push_back(*info);
    m_SchoolInfo->Save();
}

bool GameController::Purchase(double price, const std::function<void(SchoolInfo&)>& apply) {
    auto& settings = GameEntry::Setting();
    if (!m_SchoolInfo || SettingExtension::GetCoinCount(settings) < price) return false;
    const SchoolInfo before = *m_SchoolInfo;
    try {
        // Synced through a power cut: coins paid for nothing would be the worst loss.
        settings.Commit([&] {
            AddCoin(-price);
            apply(*m_SchoolInfo);
            m_SchoolInfo->Save();
        });
    } catch (const std::exception& e) {
        // Nothing of the purchase reached the store, so none of it may stay in memory.
        *m_SchoolInfo = before;
        Log::Error("A purchase of {0} coins could not be saved and was undone: {1}", price, e.what());
        return false;
    }
    return true;
}

bool GameController::RemoveTrainee(int traineeEntityId) {
    auto* business = dynamic_cast<BusinessMode*>(m_GameMode.get());
    return business != nullptr && business->RemoveTrainee(traineeEntityId);
}

double GameController::GetReceptionIncome() const {
    return dynamic_cast<BusinessMode*>(m_GameMode.get()) != nullptr ? BusinessMode::ReceptionIncome : 0;
}

int GameController::GetExpectedArena() const {
    const auto* business = dynamic_cast<const BusinessMode*>(m_GameMode.get());
    return business != nullptr ? business->GetExpectedArena() : 0;
}

// A catch-up runs the school in frames nobody sees, and the drawn ones between
// them show the away panel: bursts and floating amounts would only be shown and
// hidden again, and their particles' draws would change the school's dice.
static bool NobodyWatches() {
    const GameController* controller = GameController::Current();
    return GameEntry::App().Loop().FastForwarding() || (controller && controller->Offline() && controller->Offline()->CatchingUp());
}

void GameController::ShowCoinEffect(const Engine::Vector3& position) {
    if (NobodyWatches()) return;
    auto data = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), Constant::Entity::EffectCoin);
    data->Position = position;
    EntityExtension::ShowEffectCoin(GameEntry::Entity(), std::move(data));
}

void GameController::ShowCoinTextEffect(const Engine::Vector3& position, double coin) {
    ShowCoinTextEffect(position, {1, 1, 1}, coin);
}

void GameController::ShowCoinTextEffect(const Engine::Vector3& position, const Engine::Vector3& scale, double coin) {
    if (NobodyWatches()) return;
    auto data = std::make_shared<CoinTextEffectData>(EntityExtension::GenerateSerialId(), Constant::Entity::EffectCoinText, coin);
    data->Position = position;
    data->Scale = scale;
    EntityExtension::ShowEffectCoinText(GameEntry::Entity(), std::move(data));
}

void GameController::FireProgressEvent() {
    if (m_FireProgress) m_FireProgress();
}

void GameController::SetLightIntensity(float intensity) {
    if (Engine::GlobalLight* light = GameEntry::GlobalLight()) light->SetIntensity(intensity);
}

void GameController::OpenSourceBar() {
    const auto* table = GameEntry::DataTable().GetDataTable<DRUIForm>();
    const DRUIForm* row = table ? table->GetDataRow(SourceBarFormId) : nullptr;
    if (row == nullptr) {
        Log::Warning("Can not load UI form '{0}' from data table.", SourceBarFormId);
        return;
    }
    m_SourceBarOpening = GameEntry::UI().OpenUIForm(AssetUtility::GetUIFormAsset(row->AssetName()), row->UIGroupName(),
                                                    Constant::AssetPriority::UIFormAsset, row->PauseCoveredUIForm(),
                                                    std::any(static_cast<IGameController*>(this)), row->AllowMultiInstance());
}

void GameController::CloseSourceBar() {
    auto& ui = GameEntry::UI();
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
    // A save that had to be put right is told to the player, not only to the log.
    bar->ShowSaveRestored(!m_SaveDamages.empty());
    FireProgressEvent();
}

void GameController::OnOpenUIFormFailure(const Framework::OpenUIFormFailureEventArgs& failed) {
    if (failed.SerialId != m_SourceBarOpening) return;
    // The school plays on without its bar; the next entry into the school tries again.
    m_SourceBarOpening.reset();
    Log::Error("The resource bar did not open: {0}", failed.ErrorMessage);
}

}  // namespace Korvath
