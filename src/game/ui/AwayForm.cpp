/*
 * Shows the time the school ran while the game was closed, in two stages that share the same
 * totals. OnOpen picks the stage from the data: an unfinished count goes to ShowProgress, with the
 * bar up and the collect button hidden, and a finished one to ShowResult, which swaps them round.
 * m_Finished records which stage is showing; it decides whether the back key answers and whether
 * the reward video may be offered. A balance watch runs from OnOpen to OnClose and has ShowDouble
 * decide that offer again.
 */
#include "game/ui/AwayForm.h"

#include "engine/ui/Button.h"
#include "framework/event/EventManager.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/IGameController.h"
#include "game/session/SoundExtension.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/util/TemplateFields.h"
#include "game/util/LocalizationExtensions.h"
#include "game/util/Utilities.h"

#include <algorithm>
#include <cmath>

namespace Korvath {
namespace {

Engine::Text* TextOf(const Engine::NodeHandle& node) { return node ? node->GetComponent<Engine::Text>() : nullptr; }

// An empty handle is passed over, which lets the optional btnDouble go through here unchecked.
void SetActive(const Engine::NodeHandle& node, bool active) {
    if (Engine::Node* n = node.Get()) n->SetActive(active);
}

}  // namespace

void AwayForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    BaseAnimateForm::Read(fields, context);
    TemplateFields::BindNode(fields, context, "txtTime", m_TxtTime);
    TemplateFields::BindNode(fields, context, "txtCoins", m_TxtCoins);
    TemplateFields::BindNode(fields, context, "txtTrainees", m_TxtTrainees);
    TemplateFields::BindNode(fields, context, "progress", m_Progress);
    TemplateFields::BindNode(fields, context, "progressFill", m_ProgressFill);
    // Optional in the template: without the field the handle stays empty, OnInit wires nothing and
    // ShowDouble has nothing to show.
    if (fields.contains("btnDouble")) TemplateFields::BindNode(fields, context, "btnDouble", m_BtnDouble);
}

void AwayForm::OnInit(const std::any& userData) {
    BaseAnimateForm::OnInit(userData);
    if (auto* button = m_BtnDouble ? m_BtnDouble->GetComponent<Engine::Button>() : nullptr)
        Hold(button->OnClick().Add([] {
            SoundExtension::PlaySound(Constant::Sound::ButtonTap);
            // The session is looked up at the tap, not captured, so a tap with no session running
            // only plays the sound.
            if (IGameController* session = IGameController::Instance()) (void)session->WatchBoostVideo(AdType::ClaimOfflineReward);
        }));
}

void AwayForm::OnClose(bool isShutdown, const std::any& userData) {
    // The watch's callback captures this form, so it is let go when the form closes.
    m_BalanceWatch.Reset();
    BaseAnimateForm::OnClose(isShutdown, userData);
}

// Both conditions matter: the watch can call this during the catch-up, and m_Finished keeps the
// button hidden until the result is up.
void AwayForm::ShowDouble() {
    const IGameController* session = IGameController::Instance();
    SetActive(m_BtnDouble, m_Finished && session != nullptr && session->BoostOffered(AdType::ClaimOfflineReward));
}

void AwayForm::OnOpen(const std::any& userData) {
    BaseAnimateForm::OnOpen(userData);
    const auto* data = std::any_cast<AwayFormData>(&userData);
    // The pointer form of any_cast gives null for empty or foreign data instead of throwing; the
    // defaults then open the panel at zero, in progress.
    const AwayFormData away = data != nullptr ? *data : AwayFormData{};
    if (Engine::Text* text = TextOf(m_TxtTime)) ShowTimeAway(*text, away.seconds);
    m_Finished = false;
    // The doubled earnings land as coins: the button goes once they have.
    m_BalanceWatch = BalanceWatch::Start(GameEntry::Event(), [this] { ShowDouble(); });
    if (away.finished) ShowResult(away);
    else ShowProgress(away, 0);
    AnimateOpen();
}

void AwayForm::ShowTimeAway(Engine::Text& text, double seconds) {
    // Hours and minutes from an hour on; under an hour, minutes and seconds.
    const int whole = static_cast<int>(std::floor(std::max(0.0, seconds)));
    if (whole < 3600) {
        LocalizationExtensions::SetTerm(text, "UI.Away.TimeShort");
        LocalizationExtensions::SetParameterValue(text, "Minutes", whole / 60);
        LocalizationExtensions::SetParameterValue(text, "Seconds", whole % 60);
        return;
    }
    LocalizationExtensions::SetTerm(text, "UI.Away.Time");
    LocalizationExtensions::SetParameterValue(text, "Hours", whole / 3600);
    LocalizationExtensions::SetParameterValue(text, "Minutes", whole / 60 % 60);
}

void AwayForm::ShowProgress(const AwayFormData& sofar, float done) {
    ShowTotals(sofar);
    SetActive(m_Progress, true);
    if (auto* fill = m_ProgressFill ? m_ProgressFill->GetComponent<Engine::Image>() : nullptr) fill->SetFillAmount(done);
    if (Engine::Node* collect = BtnClose() != nullptr ? &BtnClose()->GetNode() : nullptr) collect->SetActive(false);
    SetActive(m_BtnDouble, false);
}

void AwayForm::ShowResult(const AwayFormData& result) {
    ShowTotals(result);
    SetActive(m_Progress, false);
    if (Engine::Node* collect = BtnClose() != nullptr ? &BtnClose()->GetNode() : nullptr) collect->SetActive(true);
    // Set before ShowDouble, which reads it and would otherwise keep the button hidden.
    m_Finished = true;
    ShowDouble();
}

void AwayForm::ShowTotals(const AwayFormData& data) {
    if (Engine::Text* text = TextOf(m_TxtCoins)) LocalizationExtensions::SetParameterValueString(*text, LocalizationExtensions::FormatFloatValue(data.coins));
    if (Engine::Text* text = TextOf(m_TxtTrainees)) LocalizationExtensions::SetParameterValueInt(*text, data.trainees);
}

void AwayForm::AndroidBackButtonClicked() {
    // Nothing to leave to while the school is still catching up.
    if (m_Finished) BaseAnimateForm::AndroidBackButtonClicked();
}

}  // namespace Korvath
