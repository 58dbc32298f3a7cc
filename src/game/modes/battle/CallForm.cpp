/*
 * Turns a tap on the call button into a sound and a CallEventArgs event, leaving the reaction to
 * whoever subscribes.
 */
#include "game/modes/battle/CallForm.h"

#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/SoundExtension.h"
#include "game/session/events/CallEventArgs.h"
#include "game/util/TemplateFields.h"

#include "engine/ui/Button.h"

namespace Korvath {

void CallForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    BaseAnimateForm::Read(fields, context);
    TemplateFields::BindNode(fields, context, "btnCall", m_BtnCall);
}

// Null once the node handle no longer resolves, so callers must check the result.
Engine::Button* CallForm::BtnCall() const {
    Engine::Node* node = m_BtnCall.Get();
    return node == nullptr ? nullptr : node->GetComponent<Engine::Button>();
}

void CallForm::OnInit(const std::any& userData) {
    BaseAnimateForm::OnInit(userData);
    if (Engine::Button* button = BtnCall()) {
        // Added here and not in OnOpen, so reopening adds no second handler and one tap still
        // fires one event.
        Hold(button->OnClick().Add([] {
            SoundExtension::PlaySound(Constant::Sound::ButtonTap);
            GameEntry::Event().Fire(CallEventArgs::Fill());
        }));
    }
}

void CallForm::OnOpen(const std::any& userData) {
    BaseAnimateForm::OnOpen(userData);
    AnimateOpen();
}

}  // namespace Korvath
