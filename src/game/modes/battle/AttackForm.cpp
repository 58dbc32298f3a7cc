/*
 * Turns presses of one button into AttackEventArgs events for the battle scene. Read binds the
 * button's node from the template fields, OnInit hooks its click, and OnOpen runs AnimateOpen once
 * the base has opened. The press only reports; closing the screen is left to the scene.
 */
#include "game/modes/battle/AttackForm.h"

#include "game/entry/GameEntry.h"
#include "game/session/events/AttackEventArgs.h"
#include "game/util/TemplateFields.h"

#include "engine/ui/Button.h"

namespace Korvath {

void AttackForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    BaseAnimateForm::Read(fields, context);
    TemplateFields::BindNode(fields, context, "btnAttack", m_BtnAttack);
}

Engine::Button* AttackForm::BtnAttack() const {
    Engine::Node* node = m_BtnAttack.Get();
    return node == nullptr ? nullptr : node->GetComponent<Engine::Button>();
}

void AttackForm::OnInit(const std::any& userData) {
    BaseAnimateForm::OnInit(userData);
    // The press names this screen: the scene closes the very screen that was pressed.
    if (Engine::Button* button = BtnAttack()) Hold(button->OnClick().Add([this] { GameEntry::Event().Fire(AttackEventArgs::Fill(SerialId())); }));
}

void AttackForm::OnOpen(const std::any& userData) {
    BaseAnimateForm::OnOpen(userData);
    AnimateOpen();
}

}  // namespace Korvath
