/*
 * Turns the stealth screen's buttons into game input and plays its rain, lightning and notices. A
 * strike press goes out as an AssEventArgs event, while the hide button is polled by the mode
 * through HideHeld. The mode answers through SetAttackReady, ShowTooEarly, ShowHint and
 * ShowActions. The form can be opened again after closing, so OnOpen puts every visible part back
 * to its starting state and OnClose stops what OnOpen started. Nodes are checked for null before
 * use, so a template may lack one.
 */
#include "game/modes/stealth/AssassinateForm.h"

#include "engine/core/Random.h"
#include "engine/render/GlobalLight.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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

// Null when the handle is empty or its node carries no Button.
Engine::Button* ButtonOf(const Engine::NodeHandle& node) { return node ? node->GetComponent<Engine::Button>() : nullptr; }

void SetLight(float intensity) {
    if (Engine::GlobalLight* light = GameEntry::GlobalLight()) light->SetIntensity(intensity);
}

// The strike button unlit: still pressable (a press tells the player "too early"), only dimmer.
constexpr Engine::Color Unlit{0.62f, 0.64f, 0.72f, 1};
constexpr Engine::Color Lit{1, 1, 1, 1};

}  // namespace

void AssassinateForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    const auto bind = [&](const char* key, Engine::NodeHandle& out) { TemplateFields::BindNode(fields, context, key, out); };
    bind("shiftButton", m_ShiftButton);
    bind("attackButton", m_AttackButton);
    bind("backButton", m_BackButton);
    bind("pRain", m_PRain);
    bind("hint", m_Hint);
    bind("tooEarly", m_TooEarly);
}

void AssassinateForm::OnInit(const std::any& userData) {
    GuiForm::OnInit(userData);
    // The hide button works by press and release; the strike acts on the press,
    // so a finger that lifts late is not a strike that comes late.
    if (PressEventButton* strike = PressOn(m_AttackButton)) {
        // The handler judges nothing itself: it fires on each press, lit or unlit, and the mode
        // decides whether the strike lands, is too early or is ignored.
        strike->SetOnPress([] {
            SoundExtension::PlaySound(Constant::Sound::ButtonTap);
            // The arguments come from a pool and ownership moves into Fire, so they must not be
            // touched afterwards.
            auto args = Framework::ReferencePool::Acquire<AssEventArgs>();
            args->Type = AssEventType::Attack;
            GameEntry::Event().Fire(std::move(args));
        });
    }
    if (Engine::Button* button = ButtonOf(m_BackButton)) Hold(button->OnClick().Add([this] { BackToSchool(); }));
}

void AssassinateForm::OnOpen(const std::any& userData) {
    GuiForm::OnOpen(userData);
    // A release lost with the last closing (a finger still down) must not hide this run's hero.
    for (const Engine::NodeHandle* node : {&m_ShiftButton, &m_AttackButton})
        if (PressEventButton* press = PressOn(*node)) press->Release();
    // SetAttackReady returns early when the value is unchanged. Setting true first forces the next
    // call to go through and dim the button, whatever the last run left.
    m_AttackReady = true;
    SetAttackReady(false);
    m_TooEarlyLeft = 0;
    if (Engine::Node* tooEarly = m_TooEarly.Get()) tooEarly->SetActive(false);
    ShowHint(false);
    ShowActions(true);
    if (Engine::Node* rain = m_PRain.Get()) {
        rain->SetActive(true);
        for (Engine::TweenAnimation* fall : Engine::TweenAnimation::AllOn(*rain)) fall->Restart();
    }
    // Paired with StopAllRoutines in OnClose; without that stop, each opening would add another
    // lightning loop.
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
    // Only OnOpen turns the rain on again, so a camera that moves back below the threshold does
    // not restart it.
    if (rain != nullptr && rain->ActiveSelf() && camera != nullptr && camera->GetPosition().x >= RainStopX) rain->SetActive(false);
    // The subtraction sits inside the test, so the notice is hidden just once, on the frame that
    // crosses zero: 0.01 left minus a 0.02 frame gives -0.01, and from then on the first condition
    // fails.
    if (m_TooEarlyLeft > 0 && (m_TooEarlyLeft -= elapsed) <= 0)
        if (Engine::Node* tooEarly = m_TooEarly.Get()) tooEarly->SetActive(false);
}

void AssassinateForm::BackToSchool() {
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    // A second tap while the modes are already switching still sounds but starts no second switch.
    if (IGameController* controller = IGameController::Instance(); controller != nullptr && !controller->SwitchingMode())
        controller->EnterBusinessMode();
}

// When hiding, the presses are released before the nodes go inactive, so a finger still down does
// not leave HideHeld or StrikeHeld reading true.
void AssassinateForm::ShowActions(bool shown) {
    // The run is over: Hide and Strike leave, so nothing lies under the result panel's buttons.
    if (!shown)
        for (const Engine::NodeHandle* node : {&m_ShiftButton, &m_AttackButton})
            if (PressEventButton* press = PressOn(*node)) press->Release();
    for (Engine::Node* action : {m_ShiftButton.Get(), m_AttackButton.Get()})
        if (action != nullptr) action->SetActive(shown);
}

// The mode calls this every frame, so the image is touched only on a change. The flag is kept even
// when the button has no image.
void AssassinateForm::SetAttackReady(bool ready) {
    if (ready == m_AttackReady) return;
    m_AttackReady = ready;
    if (Engine::Node* node = m_AttackButton.Get())
        if (auto* image = node->GetComponent<Engine::Image>()) image->SetColor(ready ? Lit : Unlit);
}

void AssassinateForm::ShowTooEarly() {
    // Another call while the notice is up starts its time again in full.
    m_TooEarlyLeft = TooEarlySeconds;
    SoundExtension::PlaySound(Constant::Sound::Refused);
    if (Engine::Node* tooEarly = m_TooEarly.Get()) {
        tooEarly->SetActive(true);
        if (Engine::TweenAnimation* pop = Engine::TweenAnimation::Find(*tooEarly, "Show")) pop->Restart();
    }
}

void AssassinateForm::ShowHint(bool shown) {
    if (Engine::Node* hint = m_Hint.Get()) hint->SetActive(shown);
}

PressEventButton* AssassinateForm::PressOn(const Engine::NodeHandle& node) const {
    return node ? node->GetComponent<PressEventButton>() : nullptr;
}

// A missing button counts as not held.
bool AssassinateForm::HideHeld() const {
    const PressEventButton* hide = PressOn(m_ShiftButton);
    return hide != nullptr && hide->Pressed();
}

bool AssassinateForm::StrikeHeld() const {
    const PressEventButton* strike = PressOn(m_AttackButton);
    return strike != nullptr && strike->Pressed();
}

bool AssassinateForm::RainShown() const {
    const Engine::Node* rain = m_PRain.Get();
    return rain != nullptr && rain->ActiveSelf();
}

bool AssassinateForm::HintShown() const {
    const Engine::Node* hint = m_Hint.Get();
    return hint != nullptr && hint->ActiveSelf();
}

bool AssassinateForm::TooEarlyShown() const {
    const Engine::Node* tooEarly = m_TooEarly.Get();
    return tooEarly != nullptr && tooEarly->ActiveSelf();
}

// Loops without end; StopAllRoutines in OnClose is what finishes it.
Engine::Routine AssassinateForm::Lightning() {
    for (;;) {
        co_await Engine::WaitForSeconds{Engine::Random::Range(2.0f, 4.0f)};
        // No flashes with reduced motion; the draw above keeps the random sequence the same.
        if (AccessSettings::ReducedMotion(GameEntry::Setting())) continue;
        // Five levels make four ramps, hence the bound on ramp + 1; a whole flash takes 4 × 0.175
        // = 0.7 s.
        for (std::size_t ramp = 0; ramp + 1 < LightningLevels.size(); ++ramp) {
            const float from = LightningLevels[ramp], to = LightningLevels[ramp + 1];
            // The step is added after the wait, so it uses the new frame's time. Halfway through
            // the first ramp, at t = 0.0875, the light stands at 0.53.
            for (float t = 0; t < RampSeconds; t += GameEntry::App().Loop().Clock().DeltaTime()) {
                SetLight(Engine::Mathf::Lerp(from, to, Engine::Mathf::Clamp01(t / RampSeconds)));
                co_await Engine::EndOfFrame{};
            }
            // The loop ends without drawing the final level: with 0.05 s frames the last t drawn
            // is 0.15. Setting it here makes the next ramp start exactly where this one stops.
            SetLight(to);
        }
    }
}

void RegisterStealthComponentTypes(Framework::ComponentRegistry& registry) {
    // The string is the registry key, separate from the class name, so renaming the class does not
    // change it.
    registry.Register<AssassinateForm>("AssassinateForm");
}

}  // namespace Korvath
