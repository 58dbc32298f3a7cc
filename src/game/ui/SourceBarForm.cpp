/*
 * Binds the bar's nodes from the template, hooks up its buttons once, and from then on pulls each
 * figure from the game controller instead of being handed it. Opening picks the controller and
 * starts two subscriptions whose callbacks re-read and redraw; closing ends both. The frame update
 * covers the rest: the coin count-in, a change in the save failure, and the boosts' remaining time
 * once a second. ShowBalances and OnUpdate share the count-in state: the first sets target and
 * rate, the second moves the shown amount and clears the rate on arrival.
 */
#include "game/ui/SourceBarForm.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/events/BoostChangedEventArgs.h"
#include "game/ui/BoostForm.h"
#include "game/ui/UIExtension.h"
#include "game/util/TemplateFields.h"
#include "game/session/SoundExtension.h"
#include "game/session/Towns.h"
#include "game/util/LocalizationExtensions.h"

#include <fmt/format.h>

#include <algorithm>

namespace Korvath {

void SourceBarForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    const auto bind = [&](const char* key, Engine::NodeHandle& out) { TemplateFields::BindNode(fields, context, key, out); };
    bind("txtCoin", m_TxtCoin);
    bind("txtJadeCoin", m_TxtJadeCoin);
    bind("txtReputation", m_TxtReputation);
    bind("btnSwitch", m_BtnSwitch);
    bind("switchAssassinateButton", m_SwitchAssassinateButton);
    bind("btnSwitchTower", m_BtnSwitchTower);
    // These five are bound only if the template names them. Otherwise the handle stays empty,
    // which is why each use tests it first.
    if (fields.contains("saveNotice")) bind("saveNotice", m_SaveNotice);
    if (fields.contains("btnSetting")) bind("btnSetting", m_BtnSetting);
    if (fields.contains("btnBoost")) bind("btnBoost", m_BtnBoost);
    if (fields.contains("txtTown")) bind("txtTown", m_TxtTown);
    if (fields.contains("txtTownFactor")) bind("txtTownFactor", m_TxtTownFactor);
}

void SourceBarForm::ShowSaveNotice() {
    // Recorded before any return, because OnUpdate compares against this copy: set later, a bar
    // without a notice node would call this again every frame.
    m_ShownSaveFailure = GameEntry::Setting().SaveFailure();
    Engine::Node* notice = m_SaveNotice.Get();
    if (notice == nullptr) return;
    const SaveRepairNotice repair = m_Controller != nullptr ? m_Controller->SaveRepair() : SaveRepairNotice::None;
    notice->SetActive(m_ShownSaveFailure || repair != SaveRepairNotice::None);
    Engine::Node* line = notice->Find("Text");
    auto* text = line ? line->GetComponent<Engine::Text>() : nullptr;
    if (text == nullptr) return;
    // The repair's term is the starting point and a save failure replaces it below. Once the
    // failure clears, the next call brings the repair's text back, or hides the notice if there
    // was no repair.
    const char* term = repair == SaveRepairNotice::Reset ? "UI.SaveReset" : "UI.SaveRestored";
    if (m_ShownSaveFailure) switch (*m_ShownSaveFailure) {
            case Engine::StoreFailure::DiskFull: term = "UI.SaveFailed.DiskFull"; break;
            case Engine::StoreFailure::ReadOnly: term = "UI.SaveFailed.ReadOnly"; break;
            case Engine::StoreFailure::Unwritable: term = "UI.SaveFailed.Unwritable"; break;
            case Engine::StoreFailure::Damaged: term = "UI.SaveFailed.Damaged"; break;
            case Engine::StoreFailure::NewerVersion: term = "UI.SaveFailed.NewerVersion"; break;
        }
    text->SetText(GameEntry::Localization().GetText(term));
}

void SourceBarForm::OnUpdate(float elapsed, float realElapsed) {
    GuiForm::OnUpdate(elapsed, realElapsed);
    if (m_CountInRate > 0) {
        // The cap makes the last step land exactly on the target. From 400 to 1000 the rate is 600
        // / 1.2 = 500 a second, so a frame of 0.1 s adds 50. A target that drops below the shown
        // amount is taken at once and ends the count.
        m_CoinShown = std::min(m_CoinTarget, m_CoinShown + m_CountInRate * realElapsed);
        // A rate of zero hands the shown amount back to ShowBalances, which then follows the
        // target directly.
        if (m_CoinShown >= m_CoinTarget) m_CountInRate = 0;
        SetAmount(m_TxtCoin, m_CoinShown);
    }
    // Told once when saving stops working, and taken back when it works again.
    if (GameEntry::Setting().SaveFailure() != m_ShownSaveFailure) ShowSaveNotice();
    // Boosts are the school's: the button stands only there, clear of a mini-game's own buttons.
    if (m_BtnBoost && m_Controller != nullptr) m_BtnBoost->SetActive(m_Controller->CurrentMode() == GameModeKind::Business);
    // The time left runs down without an event, so the text is re-read each second. ShowBoosts
    // resets this counter itself, so a refresh caused by an event also starts a new second.
    m_SinceBoostsShown += realElapsed;
    if (m_SinceBoostsShown >= 1) ShowBoosts();
}

void SourceBarForm::ShowBoosts() {
    m_SinceBoostsShown = 0;
    Engine::Node* label = m_BtnBoost ? m_BtnBoost->Find("Label") : nullptr;
    auto* text = label != nullptr ? label->GetComponent<Engine::Text>() : nullptr;
    if (text == nullptr || m_Controller == nullptr) return;
    const auto& terms = GameEntry::Localization();
    std::string lines;
    for (const BoostRule& rule : TimedBoosts) {
        if (!m_Controller->Boosts().Active(rule.kind)) continue;
        // The break goes before each line but the first, so two running boosts give two lines with
        // no empty one at the end.
        if (!lines.empty()) lines += '\n';
        lines += terms.GetText(fmt::format("UI.Boost.{0}Short", rule.name)) + " " + BoostTimeLeft(m_Controller->Boosts().SecondsLeft(rule.kind));
    }
    text->SetText(lines.empty() ? terms.GetText("UI.Boost.Button") : lines);
}

void SourceBarForm::OnInit(const std::any& userData) {
    GuiForm::OnInit(userData);
    // The target is captured by value, since the click comes long after this call has returned. A
    // missing node, or one without a Button, is passed over.
    const auto wire = [this](const Engine::NodeHandle& node, GameModeKind target) {
        if (auto* button = node ? node->GetComponent<Engine::Button>() : nullptr)
            Hold(button->OnClick().Add([this, target] { Toggle(target); }));
    };
    wire(m_BtnSwitch, GameModeKind::Battle);
    wire(m_BtnSwitchTower, GameModeKind::ClimbTower);
    wire(m_SwitchAssassinateButton, GameModeKind::Assassinate);
    if (auto* boost = m_BtnBoost ? m_BtnBoost->GetComponent<Engine::Button>() : nullptr) {
        Hold(boost->OnClick().Add([] {
            SoundExtension::PlaySound(Constant::Sound::ButtonTap);
            (void)UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BoostForm);
        }));
    }
    if (auto* gear = m_BtnSetting ? m_BtnSetting->GetComponent<Engine::Button>() : nullptr) {
        Hold(gear->OnClick().Add([] {
            SoundExtension::PlaySound(Constant::Sound::ButtonTap);
            // Its row allows one instance: a second tap while it opens or shows does nothing.
            (void)UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SettingForm);
        }));
    }
}

void SourceBarForm::OnOpen(const std::any& userData) {
    GuiForm::OnOpen(userData);
    // The pointer form of any_cast gives null instead of throwing when the data is empty or of
    // another type, and the registered controller is used then. The result may still be null, so
    // the other methods check it.
    const auto* controller = std::any_cast<IGameController*>(&userData);
    m_Controller = controller != nullptr ? *controller : IGameController::Instance();
    m_BalanceWatch = BalanceWatch::Start(GameEntry::Event(), [this] { ShowBalances(); });
    m_BoostSubscription = GameEntry::Event().Subscribe<BoostChangedEventArgs>([this] { ShowBoosts(); });
    ShowBoosts();
    // Both values are set before ShowBalances, so that it sees no drop in uncollected coins and
    // shows the opening balance at once. Left over from an earlier opening, they could start a
    // count-in that no Collect caused.
    m_CountInRate = 0;
    m_Uncollected = m_Controller != nullptr ? m_Controller->UncollectedCoins() : 0;
    ShowBalances();
    ShowSaveNotice();
}

void SourceBarForm::OnClose(bool isShutdown, const std::any& userData) {
    // Both callbacks capture this form, so they are ended before the base class closes it.
    m_BalanceWatch.Reset();
    m_BoostSubscription.Reset();
    GuiForm::OnClose(isShutdown, userData);
}

void SourceBarForm::Toggle(GameModeKind target) {
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    // The tap has already sounded, but it changes nothing while another switch is under way.
    if (m_Controller == nullptr || m_Controller->SwitchingMode()) return;
    // Outside the school the target is ignored: the tower button pressed during a battle leads
    // back to the school, not into the tower.
    if (m_Controller->CurrentMode() != GameModeKind::Business) {
        m_Controller->EnterBusinessMode();
        return;
    }
    switch (target) {
        case GameModeKind::Battle: m_Controller->EnterBattleMode(); break;
        case GameModeKind::ClimbTower: m_Controller->EnterClimbTowerMode(); break;
        case GameModeKind::Assassinate: m_Controller->EnterAssassinateMode(); break;
        case GameModeKind::None:
        case GameModeKind::Business: break;
    }
}

void SourceBarForm::SetAmount(const Engine::NodeHandle& node, double amount) {
    if (auto* text = node ? node->GetComponent<Engine::Text>() : nullptr) text->SetText(LocalizationExtensions::FormatFloatValue(amount));
}

void SourceBarForm::ShowBalances() {
    if (m_Controller == nullptr) return;
    // The coins of the time away wait for the away panel's Collect, then run up
    // into the balance from what was shown.
    const double uncollected = m_Controller->UncollectedCoins();
    // The total includes the uncollected coins, so they are taken off. With 1500 coins of which
    // 500 are uncollected, the bar shows 1000; after Collect the target is 1500 and the rate 500 /
    // 1.2, about 417 a second.
    m_CoinTarget = m_Controller->Coins() - uncollected;
    // Only a fall in the uncollected coins starts a count; ordinary income and spending show at
    // once.
    if (uncollected < m_Uncollected && m_CoinTarget > m_CoinShown) m_CountInRate = (m_CoinTarget - m_CoinShown) / CountInSeconds;
    m_Uncollected = uncollected;
    // During a count the shown amount belongs to OnUpdate. A new target is picked up there on the
    // next frame, at the rate already set.
    if (m_CountInRate <= 0) m_CoinShown = m_CoinTarget;
    SetAmount(m_TxtCoin, m_CoinShown);
    SetAmount(m_TxtJadeCoin, m_Controller->Jade());
    SetAmount(m_TxtReputation, m_Controller->Reputation());
    if (auto* town = m_TxtTown ? m_TxtTown->GetComponent<Engine::Text>() : nullptr)
        LocalizationExtensions::SetTerm(*town, fmt::format("UI.Town.{0}", m_Controller->School().Id));
    if (auto* factor = m_TxtTownFactor ? m_TxtTownFactor->GetComponent<Engine::Text>() : nullptr) {
        LocalizationExtensions::SetTerm(*factor, "UI.Bar.TownFactor");
        // The parameter belongs to the term, so the term is set first. The factor comes from the
        // reputation and is worked out anew at each refresh.
        LocalizationExtensions::SetParameterValue(*factor, "Factor", LocalizationExtensions::FormatFloatValue(Towns::IncomeFactor(m_Controller->Reputation())));
    }
}

}  // namespace Korvath
