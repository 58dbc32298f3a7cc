#include "game/ui/SaveProblemForm.h"

#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/SoundExtension.h"
#include "game/util/LocalizationExtensions.h"
#include "game/util/TemplateFields.h"

namespace Korvath {

void SaveProblemForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    BaseAnimateForm::Read(fields, context);
    TemplateFields::BindNode(fields, context, "btnStartOver", m_BtnStartOver);
    TemplateFields::BindNode(fields, context, "txtReason", m_TxtReason);
    TemplateFields::BindNode(fields, context, "txtFile", m_TxtFile);
}

void SaveProblemForm::OnInit(const std::any& userData) {
    BaseAnimateForm::OnInit(userData);
    if (auto* button = m_BtnStartOver ? m_BtnStartOver->GetComponent<Engine::Button>() : nullptr)
        Hold(button->OnClick().Add([this] {
            SoundExtension::PlaySound(Constant::Sound::ButtonTap);
            if (StartOver()) AnimateClose();
        }));
}

void SaveProblemForm::OnOpen(const std::any& userData) {
    BaseAnimateForm::OnOpen(userData);
    const auto& problem = GameEntry::App().Services().UnreadableSave();
    ShowReason(problem ? problem->reason : std::string());
    if (auto* text = m_TxtFile ? m_TxtFile->GetComponent<Engine::Text>() : nullptr)
        LocalizationExtensions::SetParameterValueString(*text, problem ? problem->file : std::string());
    AnimateOpen();
}

void SaveProblemForm::ShowReason(const std::string& reason) {
    if (auto* text = m_TxtReason ? m_TxtReason->GetComponent<Engine::Text>() : nullptr) text->SetText(reason);
}

bool SaveProblemForm::StartOver() {
    std::string error;
    const std::string aside = GameEntry::App().Services().StartOverSave(error);
    if (!aside.empty()) return true;
    ShowReason(error);
    return false;
}

}  // namespace Korvath
