/*
 * Pays out a finished mini-game and shows the result panel. Open computes and credits the reward
 * before the form exists, so the panel only displays it. OnInit binds the buttons once, while
 * OnOpen resets everything that depends on the result and starts the count-up. The reward video
 * answers through a DoubleAd object, which leads to OnDoubled for the second payment or makes the
 * button usable again.
 */
#include "game/modes/ResultForm.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/template/ComponentRegistry.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/platform/MobileSDKComponent.h"
#include "game/session/IGameController.h"
#include "game/session/SoundExtension.h"
#include "game/util/LocalizationExtensions.h"
#include "game/ui/UIExtension.h"
#include "game/util/TemplateFields.h"

#include <nlohmann/json.hpp>

namespace Korvath {
namespace {

// The order must match the indices Read gives m_Switches: 0 stealth, 1 tower, 2 battle. OnInit,
// OnOpen and SwitchButton pair the two arrays by index.
constexpr std::array<GameModeKind, 3> SwitchKinds{GameModeKind::Assassinate, GameModeKind::ClimbTower, GameModeKind::Battle};

Engine::Button* ButtonOf(const Engine::NodeHandle& node) { return node ? node->GetComponent<Engine::Button>() : nullptr; }
Engine::Text* TextOf(const Engine::NodeHandle& node) { return node ? node->GetComponent<Engine::Text>() : nullptr; }

}  // namespace

// A node that is unset or has no Button is skipped, so a template may leave a button out. The tap
// sound plays even if the action then does nothing.
void ResultForm::OnClick(const Engine::NodeHandle& node, std::function<void()> action) {
    if (Engine::Button* button = ButtonOf(node)) {
        Hold(button->OnClick().Add([action = std::move(action)] {
            SoundExtension::PlaySound(Constant::Sound::ButtonTap);
            action();
        }));
    }
}

namespace {

// Gives null while a mode switch is under way, so a second tap on retry, back or another game
// cannot start another switch on top of it.
IGameController* Controller() {
    IGameController* controller = IGameController::Instance();
    return controller != nullptr && !controller->SwitchingMode() ? controller : nullptr;
}

}  // namespace

// Any reward the caller put in the result is replaced when a controller exists. Without one
// nothing is credited, but the form still opens with the caller's numbers.
std::optional<int> ResultForm::Open(MiniGameResult result, double share) {
    IGameController* controller = IGameController::Instance();
    if (controller != nullptr) {
        result.reward = MiniGameRewards::For(result.won, controller->School(), share);
        controller->CreditReward(result.reward.coins, result.reward.jade);
    }
    Engine::Log::Info("The mini-game pays {0} coins and {1} jade.", result.reward.coins, result.reward.jade);
    return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ResultForm, std::move(result));
}

void ResultForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    const auto bind = [&](const char* key, Engine::NodeHandle& out) { TemplateFields::BindNode(fields, context, key, out); };
    bind("panel", m_Panel);
    bind("title", m_Title);
    bind("line", m_Line);
    bind("jade", m_Jade);
    bind("coins", m_Coins);
    bind("btnRetry", m_BtnRetry);
    bind("btnBack", m_BtnBack);
    bind("btnDouble", m_BtnDouble);
    bind("txtDouble", m_TxtDouble);
    bind("switchStealth", m_Switches[0]);
    bind("switchTower", m_Switches[1]);
    bind("switchBattle", m_Switches[2]);
}

// Null for the game just played, whose switch is hidden, and for kinds without a switch.
Engine::Node* ResultForm::SwitchButton(GameModeKind kind) const {
    for (std::size_t i = 0; i < SwitchKinds.size(); ++i)
        if (SwitchKinds[i] == kind && kind != m_Result.kind) return m_Switches[i].Get();
    return nullptr;
}

void ResultForm::OnInit(const std::any& userData) {
    GuiForm::OnInit(userData);
    OnClick(m_BtnRetry, [this] {
        // The kind is read at the tap, not when the handler is bound, so this one binding serves
        // every later result.
        if (IGameController* controller = Controller()) controller->PlayMiniGame(m_Result.kind);
    });
    OnClick(m_BtnBack, [] {
        if (IGameController* controller = Controller()) controller->EnterBusinessMode();
    });
    for (std::size_t i = 0; i < SwitchKinds.size(); ++i) {
        OnClick(m_Switches[i], [kind = SwitchKinds[i]] {
            if (IGameController* controller = Controller()) controller->PlayMiniGame(kind);
        });
    }
    OnClick(m_BtnDouble, [this] {
        if (m_Doubled || m_Ad == nullptr) return;
        // Disabled before the video is requested, so it cannot be requested twice. Only an answer
        // without a played video enables it again.
        if (Engine::Button* button = ButtonOf(m_BtnDouble)) button->SetInteractable(false);
        GameEntry::MobileSDK().ShowRewardVideo(m_Ad, MiniGameRewards::DoublingAd(m_Result.kind));
    });
}

void ResultForm::OnOpen(const std::any& userData) {
    GuiForm::OnOpen(userData);
    // The pointer form of any_cast gives null for data of another type instead of throwing;
    // m_Result then stays as it was.
    if (const auto* result = std::any_cast<MiniGameResult>(&userData)) m_Result = *result;
    m_Doubled = false;
    // Each opening gets its own ad object, so a late answer to an earlier opening cannot double
    // this reward.
    m_Ad = std::make_shared<DoubleAd>(*this);
    if (Engine::Text* title = TextOf(m_Title)) {
        LocalizationExtensions::SetTerm(*title, m_Result.titleTerm);
        // Gold for a win, red for a loss: both read on the panel's paper.
        title->SetColor(m_Result.won ? Engine::Color{0.96f, 0.77f, 0.26f, 1} : Engine::Color{0.82f, 0.31f, 0.25f, 1});
    }
    if (Engine::Text* line = TextOf(m_Line)) {
        LocalizationExtensions::SetTerm(*line, m_Result.lineTerm);
        LocalizationExtensions::SetParameterValue(*line, "0", m_Result.lineValue);
    }
    // The other two games, side by side in the middle.
    float x = -SwitchSpacing / 2;
    for (std::size_t i = 0; i < SwitchKinds.size(); ++i) {
        Engine::Node* node = m_Switches[i].Get();
        // Skipped and hidden switches do not advance x. With a spacing of 200 the two visible ones
        // land at -100 and 100, whichever game was played.
        if (node == nullptr) continue;
        const bool other = SwitchKinds[i] != m_Result.kind;
        node->SetActive(other);
        if (!other) continue;
        if (auto* rect = node->GetComponent<Engine::RectTransform>()) {
            Engine::Vector2 at = rect->AnchoredPosition();
            at.x = x;
            rect->SetAnchoredPosition(at);
        }
        x += SwitchSpacing;
    }
    if (Engine::Node* button = m_BtnDouble.Get()) button->SetActive(m_Result.reward.coins > 0 || m_Result.reward.jade > 0);
    if (Engine::Button* button = ButtonOf(m_BtnDouble)) button->SetInteractable(true);
    // OnDoubled changes this label, so it is set back for a form that is opened again.
    if (Engine::Text* text = TextOf(m_TxtDouble)) LocalizationExtensions::SetTerm(*text, "UI.Result.Double");
    // Puts m_Shown back to zero, which is where CountUp starts from.
    ShowReward({});
    if (Engine::Node* panel = m_Panel.Get())
        if (Engine::TweenAnimation* show = Engine::TweenAnimation::Find(*panel, "Show")) show->Restart();
    StartRoutine(CountUp(m_Result.reward));
}

void ResultForm::OnClose(bool isShutdown, const std::any& userData) {
    // The ad object is shared and may outlive this form's reference to it, so it is told to forget
    // the form before the reference is dropped.
    if (m_Ad) m_Ad->Forget();
    m_Ad.reset();
    GuiForm::OnClose(isShutdown, userData);
}

void ResultForm::ShowReward(const MiniGameReward& reward) {
    m_Shown = reward;
    if (Engine::Text* jade = TextOf(m_Jade)) LocalizationExtensions::SetParameterValue(*jade, "0", LocalizationExtensions::FormatFloatValue(reward.jade));
    if (Engine::Text* coins = TextOf(m_Coins)) LocalizationExtensions::SetParameterValue(*coins, "0", LocalizationExtensions::FormatFloatValue(reward.coins));
}

// Starts from the numbers on screen rather than from zero. If 120 of 300 coins are showing when
// the reward doubles, the new count runs from 120 to 600.
Engine::Routine ResultForm::CountUp(MiniGameReward to) {
    const MiniGameReward from = m_Shown;
    for (float t = 0; t < CountSeconds; t += GameEntry::App().Loop().Clock().DeltaTime()) {
        const double k = t / CountSeconds;
        ShowReward({.coins = std::floor(from.coins + (to.coins - from.coins) * k), .jade = std::floor(from.jade + (to.jade - from.jade) * k)});
        // The loop adds the frame time after this wait, so each step uses the new frame's
        // duration.
        co_await Engine::NextFrame{};
    }
    // The loop ends before k reaches 1 and rounds down, so the exact amount is set here.
    ShowReward(to);
}

void ResultForm::DoubleAd::AdEvent(bool played, AdType /*adType*/) {
    // No form means the panel has closed, and the answer is dropped without a second payment.
    if (m_Form == nullptr) return;
    if (played) {
        m_Form->OnDoubled();
    } else if (Engine::Button* button = ButtonOf(m_Form->m_BtnDouble)) {
        button->SetInteractable(true);
    }
}

void ResultForm::OnDoubled() {
    // Guards the second payment: a repeated answer credits nothing more.
    if (m_Doubled) return;
    m_Doubled = true;
    if (IGameController* controller = IGameController::Instance()) controller->CreditReward(m_Result.reward.coins, m_Result.reward.jade);
    Engine::Log::Info("The reward video doubled the mini-game's reward: {0} coins and {1} jade more.", m_Result.reward.coins, m_Result.reward.jade);
    if (Engine::Text* text = TextOf(m_TxtDouble)) LocalizationExtensions::SetTerm(*text, "UI.Result.Doubled");
    // A first count still running would go on writing its own numbers over the doubled ones.
    StopAllRoutines();
    // The target is the full doubled sum, while the credit above adds only the second half.
    StartRoutine(CountUp({.coins = m_Result.reward.coins * 2, .jade = m_Result.reward.jade * 2}));
}

void RegisterMiniGameComponentTypes(Framework::ComponentRegistry& registry) { registry.Register<ResultForm>("ResultForm"); }

}  // namespace Korvath
