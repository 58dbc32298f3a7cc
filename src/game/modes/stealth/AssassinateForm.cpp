#include "game/modes/stealth/AssassinateForm.h"

#include "engine/core/Random.h"
#include "engine/render/GlobalLight.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/template/ComponentRegistry.h"
#include "game/camera/BICamera.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/save/AccessSettings.h"
#include "game/session/IGameController.h"
#include "game/session/SoundExtension.h"
#include "game/session/events/AssEventArgs.h"
#include "game/ui/PressEventButton.h"
#include "game/util/TemplateFields.h"

#include <nlohmann/json.hpp>

namespace Korvath {
namespace {

Engine::Button* ButtonOf(const Engine::NodeHandle& node) { return node ? node->GetComponent<Engine::Button>() : nullptr; }

void SetLight(float intensity) {
    if (Engine::GlobalLight* light = GameEntry::GlobalLight()) light->SetIntensity(intensity);
}

}  // namespace

void AssassinateForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    const auto bind = [&](const char* key, Engine::NodeHandle& out) { TemplateFields::BindNode(fields, context, key, out); };
    bind("shiftButton", m_ShiftButton);
    bind("attackButton", m_AttackButton);
    bind("backButton", m_BackButton);
    bind("rewardButton", m_RewardButton);
    bind("panelResult", m_PanelResult);
    bind("win", m_Win);
    bind("lose", m_Lose);
    bind("pRain", m_PRain);
    m_WinAnim = fields.value("winAnim", m_WinAnim);
    m_LoseAnim = fields.value("loseAnim", m_LoseAnim);
}

void AssassinateForm::OnInit(const std::any& userData) {
    GuiForm::OnInit(userData);
    // The hide button works by press and release (its PressEventButton); a click means nothing.
    if (Engine::Button* attack = ButtonOf(m_AttackButton)) {
        Hold(attack->OnClick().Add([this] {
            SoundExtension::PlaySound(Constant::Sound::ButtonTap);
            auto args = Framework::ReferencePool::Acquire<AssEventArgs>();
            args->Type = AssEventType::Attack;
            GameEntry::Event().Fire(std::move(args));
        }));
    }
    for (const Engine::NodeHandle* node : {&m_BackButton, &m_RewardButton})
        if (Engine::Button* button = ButtonOf(*node)) Hold(button->OnClick().Add([this] { BackToSchool(); }));
}

void AssassinateForm::OnOpen(const std::any& userData) {
    GuiForm::OnOpen(userData);
    // A release lost with the last closing (a finger still down) must not hide this run's hero.
    if (PressEventButton* hide = HideButton()) hide->Release();
    SetAttackInteractable(false);
    for (Engine::Node* action : {m_ShiftButton.Get(), m_AttackButton.Get()})
        if (action != nullptr) action->SetActive(true);
    if (Engine::Node* panel = m_PanelResult.Get()) panel->SetActive(false);
    if (Engine::Node* rain = m_PRain.Get()) {
        rain->SetActive(true);
        for (Engine::TweenAnimation* fall : Engine::TweenAnimation::AllOn(*rain)) fall->Restart();
    }
    StartRoutine(Lightning());
}

void AssassinateForm::OnClose(bool isShutdown, const std::any& userData) {
    StopAllRoutines();
    for (Engine::TweenAnimation* tween : Engine::TweenAnimation::AllOn(GetNode())) tween->Rewind();
    GuiForm::OnClose(isShutdown, userData);
}

void AssassinateForm::OnUpdate(float elapsed, float realElapsed) {
    GuiForm::OnUpdate(elapsed, realElapsed);
    Engine::Node* rain = m_PRain.Get();
    const BICamera* camera = GameEntry::MoveCamera();
    if (rain != nullptr && rain->ActiveSelf() && camera != nullptr && camera->GetPosition().x >= RainStopX) rain->SetActive(false);
}

void AssassinateForm::BackToSchool() {
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    if (IGameController* controller = IGameController::Instance()) controller->EnterBusinessMode();
}

void AssassinateForm::ShowSuccessPanel() { ShowResult(true); }
void AssassinateForm::ShowLosePanel() { ShowResult(false); }

void AssassinateForm::ShowResult(bool won) {
    // The run is over: Hide and Strike leave, so nothing lies under the result's button.
    if (PressEventButton* hide = HideButton()) hide->Release();
    for (Engine::Node* action : {m_ShiftButton.Get(), m_AttackButton.Get()})
        if (action != nullptr) action->SetActive(false);
    if (Engine::Node* panel = m_PanelResult.Get()) panel->SetActive(true);
    if (Engine::Node* win = m_Win.Get()) win->SetActive(won);
    if (Engine::Node* lose = m_Lose.Get()) lose->SetActive(!won);
    const Engine::Node* shown = (won ? m_Win : m_Lose).Get();
    if (shown == nullptr) return;
    if (Engine::TweenAnimation* tween = Engine::TweenAnimation::Find(*shown, won ? m_WinAnim : m_LoseAnim)) tween->Restart();
}

void AssassinateForm::SetAttackInteractable(bool interactable) {
    if (Engine::Button* attack = ButtonOf(m_AttackButton); attack != nullptr && attack->Interactable() != interactable)
        attack->SetInteractable(interactable);
}

bool AssassinateForm::AttackInteractable() const {
    const Engine::Button* attack = ButtonOf(m_AttackButton);
    return attack != nullptr && attack->Interactable();
}

PressEventButton* AssassinateForm::HideButton() const {
    Engine::Node* node = m_ShiftButton.Get();
    return node != nullptr ? node->GetComponent<PressEventButton>() : nullptr;
}

bool AssassinateForm::HideHeld() const {
    const PressEventButton* hide = HideButton();
    return hide != nullptr && hide->Pressed();
}

bool AssassinateForm::RainShown() const {
    const Engine::Node* rain = m_PRain.Get();
    return rain != nullptr && rain->ActiveSelf();
}

bool AssassinateForm::ResultShown() const {
    const Engine::Node* panel = m_PanelResult.Get();
    return panel != nullptr && panel->ActiveSelf();
}

Engine::Routine AssassinateForm::Lightning() {
    for (;;) {
        co_await Engine::WaitForSeconds{Engine::Random::Range(2.0f, 4.0f)};
        // No flashes with reduced motion; the draw above keeps the random sequence the same.
        if (AccessSettings::ReducedMotion(GameEntry::Setting())) continue;
        for (std::size_t ramp = 0; ramp + 1 < LightningLevels.size(); ++ramp) {
            const float from = LightningLevels[ramp], to = LightningLevels[ramp + 1];
            for (float t = 0; t < RampSeconds; t += GameEntry::App().Loop().Clock().DeltaTime()) {
                SetLight(Engine::Mathf::Lerp(from, to, Engine::Mathf::Clamp01(t / RampSeconds)));
                co_await Engine::EndOfFrame{};
            }
            SetLight(to);
        }
    }
}

void RegisterStealthComponentTypes(Framework::ComponentRegistry& registry) {
    registry.Register<AssassinateForm>("AssassinateForm");
}

}  // namespace Korvath
