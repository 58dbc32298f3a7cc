#include "game/ui/AwayForm.h"

#include "engine/ui/Text.h"
#include "game/ui/AwayFormData.h"
#include "game/ui/TemplateFields.h"
#include "game/util/LocalizationExtensions.h"
#include "game/util/Utilities.h"

#include <cmath>

namespace Korvath {
namespace {

Engine::Text* TextOf(const Engine::NodeHandle& node) { return node ? node->GetComponent<Engine::Text>() : nullptr; }

}  // namespace

void AwayForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    BaseAnimateForm::Read(fields, context);
    TemplateFields::BindNode(fields, context, "txtTime", m_TxtTime);
    TemplateFields::BindNode(fields, context, "txtCoins", m_TxtCoins);
    TemplateFields::BindNode(fields, context, "txtTrainees", m_TxtTrainees);
}

void AwayForm::OnOpen(const std::any& userData) {
    BaseAnimateForm::OnOpen(userData);
    const auto* data = std::any_cast<AwayFormData>(&userData);
    const AwayFormData away = data != nullptr ? *data : AwayFormData{};
    const int minutes = static_cast<int>(std::floor(away.seconds / 60));
    if (Engine::Text* text = TextOf(m_TxtTime)) {
        LocalizationExtensions::SetParameterValue(*text, "Hours", minutes / 60);
        LocalizationExtensions::SetParameterValue(*text, "Minutes", minutes % 60);
    }
    if (Engine::Text* text = TextOf(m_TxtCoins)) LocalizationExtensions::SetParameterValueString(*text, Utilities::FormatFloatValue(away.coins));
    if (Engine::Text* text = TextOf(m_TxtTrainees)) LocalizationExtensions::SetParameterValueInt(*text, away.trainees);
    AnimateOpen();
}

}  // namespace Korvath
