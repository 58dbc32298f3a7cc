/*
 * Keeps the duel's counter, progress bar, flash and hint in step with the play. Read binds the
 * nodes, OnInit then looks up the flash and wires the back button, and OnOpen resets what shows
 * before each visit. The duel drives the rest through UpdateProgress, LightShade and ShowHint.
 * Each handle or pointer is tested where it is used, so a template lacking a piece loses that
 * piece and no more.
 */
#include "game/modes/tower/TowerForm.h"

#include "game/camera/BICamera.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/save/AccessSettings.h"
#include "game/session/IGameController.h"
#include "game/session/SoundExtension.h"
#include "game/util/LocalizationExtensions.h"
#include "game/util/TemplateFields.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Korvath {

void TowerForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    const auto bind = [&](const char* key, Engine::NodeHandle& out) { TemplateFields::BindNode(fields, context, key, out); };
    bind("txtHitTimes", m_TxtHitTimes);
    bind("imgProgress", m_ImgProgress);
    bind("light", m_Light);
    bind("btnBack", m_BtnBack);
    bind("hint", m_Hint);
}

void TowerForm::OnInit(const std::any& userData) {
    GuiForm::OnInit(userData);
    m_AnimationLightShake = m_Light ? Engine::TweenAnimation::Find(*m_Light.Get(), "Show") : nullptr;
    if (auto* button = m_BtnBack ? m_BtnBack->GetComponent<Engine::Button>() : nullptr) {
        Hold(button->OnClick().Add([this] {
            SoundExtension::PlaySound(Constant::Sound::ButtonTap);
            BackToSchool();
        }));
    }
}

// The base opens first, then last visit's leftovers go: the flash is put at its end, the hint is
// hidden, and 0 of 1 gives a count of 0 and an empty bar.
void TowerForm::OnOpen(const std::any& userData) {
    GuiForm::OnOpen(userData);
    if (m_AnimationLightShake != nullptr) m_AnimationLightShake->Complete();
    ShowHint(false);
    UpdateProgress(1, 0);
}

// Settles the tweens below the form before the base closes it. One on the counter's own node is
// skipped, the flash is completed, and the others are rewound to their start.
void TowerForm::OnClose(bool isShutdown, const std::any& userData) {
    std::vector<Engine::TweenAnimation*> tweens;
    GetNode().GetComponentsInChildren<Engine::TweenAnimation>(tweens, true);
    for (Engine::TweenAnimation* tween : tweens) {
        if (m_TxtHitTimes && &tween->GetNode() == m_TxtHitTimes.Get()) continue;
        if (tween == m_AnimationLightShake) tween->Complete();
        else tween->Rewind();
    }
    GuiForm::OnClose(isShutdown, userData);
}

void TowerForm::BackToSchool() const {
    // A switch under way (a double tap) is left alone.
    IGameController* controller = IGameController::Instance();
    if (controller != nullptr && !controller->SwitchingMode()) controller->EnterBusinessMode();
}

// The counter shows current alone, the bar its share of total: 3 of 8 fills 0.375. The casts avoid
// an integer division, which would give 0 until the last kill, and a total of 0 leaves the bar
// empty instead of dividing by it.
void TowerForm::UpdateProgress(int total, int current) {
    if (auto* text = m_TxtHitTimes ? m_TxtHitTimes->GetComponent<Engine::Text>() : nullptr)
        LocalizationExtensions::SetParameterValue(*text, "0", current);
    if (auto* image = m_ImgProgress ? m_ImgProgress->GetComponent<Engine::Image>() : nullptr)
        image->SetFillAmount(total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 0);
}

void TowerForm::LightShade() {
    if (BICamera* camera = GameEntry::MoveCamera()) camera->Shake(ShakeSeconds, 1);
    // The kill's flash is left out with reduced motion, as the camera leaves its shake.
    if (m_AnimationLightShake != nullptr && !AccessSettings::ReducedMotion(GameEntry::Setting())) m_AnimationLightShake->Restart();
}

void TowerForm::ShowHint(bool shown) {
    if (m_Hint && m_Hint->ActiveSelf() != shown) m_Hint->SetActive(shown);
}

}  // namespace Korvath
