#include "game/ui/SourceBarForm.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/ui/SavedAmount.h"
#include "game/ui/UIExtension.h"
#include "game/util/TemplateFields.h"
#include "game/session/SoundExtension.h"
#include "game/util/Utilities.h"

namespace Korvath {

void SourceBarForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    const auto bind = [&](const char* key, Engine::NodeHandle& out) { TemplateFields::BindNode(fields, context, key, out); };
    bind("txtCoin", m_TxtCoin);
    bind("txtJadeCoin", m_TxtJadeCoin);
    bind("txtReputation", m_TxtReputation);
    bind("btnSwitch", m_BtnSwitch);
    bind("switchAssassinateButton", m_SwitchAssassinateButton);
    bind("btnSwitchTower", m_BtnSwitchTower);
    if (fields.contains("saveNotice")) bind("saveNotice", m_SaveNotice);
    if (fields.contains("btnSetting")) bind("btnSetting", m_BtnSetting);
}

void SourceBarForm::ShowSaveRestored(bool show) {
    m_SaveRestored = show;
    ShowSaveNotice();
}

void SourceBarForm::ShowSaveNotice() {
    m_ShownSaveFailure = GameEntry::Setting().SaveFailure();
    Engine::Node* notice = m_SaveNotice.Get();
    if (notice == nullptr) return;
    notice->SetActive(m_ShownSaveFailure || m_SaveRestored);
    Engine::Node* line = notice->Find("Text");
    auto* text = line ? line->GetComponent<Engine::Text>() : nullptr;
    if (text == nullptr) return;
    const char* term = "UI.SaveRestored";
    if (m_ShownSaveFailure) switch (*m_ShownSaveFailure) {
            case Engine::StoreFailure::DiskFull: term = "UI.SaveFailed.DiskFull"; break;
            case Engine::StoreFailure::ReadOnly: term = "UI.SaveFailed.ReadOnly"; break;
            case Engine::StoreFailure::Unwritable: term = "UI.SaveFailed.Unwritable"; break;
        }
    text->SetText(GameEntry::Localization().GetText(term));
}

void SourceBarForm::OnUpdate(float elapsed, float realElapsed) {
    GuiForm::OnUpdate(elapsed, realElapsed);
    // Told once when saving stops working, and taken back when it works again.
    if (GameEntry::Setting().SaveFailure() != m_ShownSaveFailure) ShowSaveNotice();
}

void SourceBarForm::OnInit(const std::any& userData) {
    GuiForm::OnInit(userData);
    const auto wire = [this](const Engine::NodeHandle& node, GameModeKind target) {
        if (auto* button = node ? node->GetComponent<Engine::Button>() : nullptr)
            button->OnClick().Add([this, target] { Toggle(target); });
    };
    wire(m_BtnSwitch, GameModeKind::Battle);
    wire(m_BtnSwitchTower, GameModeKind::ClimbTower);
    wire(m_SwitchAssassinateButton, GameModeKind::Assassinate);
    if (auto* gear = m_BtnSetting ? m_BtnSetting->GetComponent<Engine::Button>() : nullptr) {
        gear->OnClick().Add([] {
            SoundExtension::PlaySound(Constant::Sound::ButtonTap);
            // Its row allows one instance: a second tap while it opens or shows does nothing.
            (void)UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SettingForm);
        });
    }
}

void SourceBarForm::OnOpen(const std::any& userData) {
    GuiForm::OnOpen(userData);
    const auto* controller = std::any_cast<IGameController*>(&userData);
    m_Controller = controller != nullptr ? *controller : IGameController::Instance();
    UpdateCoin();
    UpdateJadeCoin();
    UpdateReputation();
    ShowSaveNotice();
}

void SourceBarForm::Toggle(GameModeKind target) {
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    if (m_Controller == nullptr || m_Controller->SwitchingMode()) return;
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

void SourceBarForm::SetAmount(const Engine::NodeHandle& node, std::string_view key) const {
    if (auto* text = node ? node->GetComponent<Engine::Text>() : nullptr) text->SetText(Utilities::FormatFloatValue(SavedAmount::Read(key)));
}

void SourceBarForm::UpdateCoin() { SetAmount(m_TxtCoin, SavedAmount::CoinCount); }
void SourceBarForm::UpdateJadeCoin() { SetAmount(m_TxtJadeCoin, SavedAmount::JadeCoin); }
void SourceBarForm::UpdateReputation() { SetAmount(m_TxtReputation, SavedAmount::Reputation); }

}  // namespace Korvath
