/*
 * Lists the boosts of Kinds, one row each, with a button that pays in jade and one that plays a
 * video. OnInit wires the buttons to the session, which does the buying; the handlers do not touch
 * the rows. ShowRows redraws all rows from the session's present state, and is called on opening,
 * on a balance change, on a boost change and about once a second for the countdowns. The two
 * subscriptions last from OnOpen to OnClose.
 */
#include "game/ui/BoostForm.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/event/EventManager.h"
#include "framework/localization/LocalizationManager.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/save/BoostState.h"
#include "game/session/BoostPrices.h"
#include "game/session/IGameController.h"
#include "game/session/SoundExtension.h"
#include "game/session/events/BoostChangedEventArgs.h"
#include "game/util/LocalizationExtensions.h"
#include "game/util/TemplateFields.h"

#include <fmt/format.h>

#include <cmath>

namespace Korvath {
namespace {

Engine::Text* TextAt(Engine::Node& row, const char* path) {
    Engine::Node* node = row.Find(path);
    return node != nullptr ? node->GetComponent<Engine::Text>() : nullptr;
}

}  // namespace

// Rounds up, so 0:00 appears only when nothing is left. 59.3 s becomes 60 and reads 1:00; 3599.5 s
// becomes 3600 and moves to the long form, 1:00:00; 3725.2 s becomes 3726 and reads 1:02:06.
std::string BoostTimeLeft(double seconds) {
    const auto whole = static_cast<long long>(std::ceil(seconds));
    return whole >= 3600 ? fmt::format("{0}:{1:02}:{2:02}", whole / 3600, whole / 60 % 60, whole % 60) : fmt::format("{0}:{1:02}", whole / 60, whole % 60);
}

void BoostForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    BaseAnimateForm::Read(fields, context);
    TemplateFields::BindNode(fields, context, "rows", m_Rows);
}

// Rows are found by the kind's name, so the node names under rows in the template must match
// AdTypeName. A kind without a row gives null and is skipped by the callers.
Engine::Node* BoostForm::Row(AdType kind) const { return m_Rows ? m_Rows->Find(AdTypeName(kind)) : nullptr; }

void BoostForm::OnInit(const std::any& userData) {
    BaseAnimateForm::OnInit(userData);
    for (const AdType kind : Kinds) {
        Engine::Node* row = Row(kind);
        if (row == nullptr) continue;
        const auto wire = [this, kind](Engine::Node* node, bool video) {
            auto* button = node != nullptr ? node->GetComponent<Engine::Button>() : nullptr;
            if (button == nullptr) return;
            // Kind and video are captured by value, because the handler outlives both the loop and
            // the wire lambda.
            Hold(button->OnClick().Add([kind, video] {
                SoundExtension::PlaySound(Constant::Sound::ButtonTap);
                IGameController* session = IGameController::Instance();
                if (session == nullptr) return;
                if (video) (void)session->WatchBoostVideo(kind);
                else (void)session->BuyBoost(kind);
            }));
        };
        wire(row->Find("BtnJade"), false);
        wire(row->Find("BtnVideo"), true);
    }
}

void BoostForm::OnOpen(const std::any& userData) {
    BaseAnimateForm::OnOpen(userData);
    m_BalanceWatch = BalanceWatch::Start(GameEntry::Event(), [this] { ShowRows(); });
    m_BoostSubscription = GameEntry::Event().Subscribe<BoostChangedEventArgs>([this] { ShowRows(); });
    ShowRows();
    AnimateOpen();
}

void BoostForm::OnUpdate(float elapsed, float realElapsed) {
    BaseAnimateForm::OnUpdate(elapsed, realElapsed);
    // The time left counts down on the row once a second.
    m_SinceShown += realElapsed;
    // ShowRows sets the counter back itself, so a redraw caused by an event also starts a new
    // second.
    if (m_SinceShown >= 1) ShowRows();
}

void BoostForm::ShowRows() {
    // Reset ahead of the session check, so without a session the next try comes a second later and
    // not on every frame.
    m_SinceShown = 0;
    const IGameController* session = IGameController::Instance();
    if (session == nullptr) return;
    const auto& terms = GameEntry::Localization();
    for (const AdType kind : Kinds) {
        Engine::Node* row = Row(kind);
        if (row == nullptr) continue;
        const double price = BoostPrices::JadePriceOf(kind);
        if (Engine::Text* label = TextAt(*row, "BtnJade/Label")) label->SetText(LocalizationExtensions::FormatFloatValue(price));
        std::string detail = terms.GetText(fmt::format("UI.Boost.{0}Desc", AdTypeName(kind)));
        // A running boost's time left comes before the plain description. Testing timed first
        // matters, since kinds without a timed boost have no value to dereference; Windfall falls
        // to the next branch for its waiting time unless it is itself timed and active.
        if (const auto timed = BoostPrices::TimedBoostOf(kind); timed && session->Boosts().Active(*timed))
            detail = terms.GetText("UI.Boost.Left", {{"Time", BoostTimeLeft(session->Boosts().SecondsLeft(*timed))}});
        else if (kind == AdType::Windfall && session->Boosts().WindfallWait() > 0)
            detail = terms.GetText("UI.Boost.Again", {{"Time", BoostTimeLeft(session->Boosts().WindfallWait())}});
        if (Engine::Text* text = TextAt(*row, "TxtDetail")) text->SetText(detail);
        const bool offered = session->BoostOffered(kind);
        // Jade equal to the price is enough. The video button below needs only the offer, whatever
        // the balance.
        if (auto* jade = row->Find("BtnJade") ? row->Find("BtnJade")->GetComponent<Engine::Button>() : nullptr)
            jade->SetInteractable(offered && session->Jade() >= price);
        if (auto* video = row->Find("BtnVideo") ? row->Find("BtnVideo")->GetComponent<Engine::Button>() : nullptr) video->SetInteractable(offered);
    }
}

void BoostForm::OnClose(bool isShutdown, const std::any& userData) {
    BaseAnimateForm::OnClose(isShutdown, userData);
    // Both callbacks capture this form and redraw its rows, so they end with the opening that made
    // them; OnOpen subscribes afresh.
    m_BalanceWatch.Reset();
    m_BoostSubscription.Reset();
}

}  // namespace Korvath
