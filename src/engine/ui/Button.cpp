#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

namespace Korvath::Engine {

void Button::SetInteractable(bool value) {
    m_Interactable = value;
    if (!value) m_Pressed = false;
    UpdateLook();
}

bool Button::IsInteractable() const {
    return m_Interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(GetNode());
}

ButtonState Button::State() const {
    if (!IsInteractable()) return ButtonState::Disabled;
    return m_Pressed ? ButtonState::Pressed : ButtonState::Normal;
}

void Button::SetTargetGraphic(Graphic* graphic) {
    m_Target = graphic != nullptr ? graphic->GetNode().Handle() : NodeHandle{};
    UpdateLook();
}

Graphic* Button::TargetGraphic() const {
    const Node* node = m_Target ? m_Target.Get() : &GetNode();
    return node != nullptr ? node->GetComponent<Graphic>() : nullptr;
}

void Button::SetColors(const Color& normal, const Color& pressed, const Color& disabled) {
    m_NormalColor = normal;
    m_PressedColor = pressed;
    m_DisabledColor = disabled;
    UpdateLook();
}

void Button::SetSprites(std::shared_ptr<const Sprite> pressed, std::shared_ptr<const Sprite> disabled) {
    m_PressedSprite = std::move(pressed);
    m_DisabledSprite = std::move(disabled);
    UpdateLook();
}

void Button::UpdateLook() {
    Graphic* graphic = TargetGraphic();
    if (graphic == nullptr) return;
    const ButtonState state = State();
    if (m_Transition == ButtonTransition::ColorTint) {
        graphic->SetTint(state == ButtonState::Disabled  ? m_DisabledColor
                         : state == ButtonState::Pressed ? m_PressedColor
                                                         : m_NormalColor);
    } else if (m_Transition == ButtonTransition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(graphic))
            image->SetOverrideSprite(state == ButtonState::Disabled  ? m_DisabledSprite
                                     : state == ButtonState::Pressed ? m_PressedSprite
                                                                     : nullptr);
    }
}

void Button::OnPointerDown(const PointerEventData& data) {
    if (!IsInteractable()) return;
    m_Pressed = true;
    UpdateLook();
    m_OnDown.Invoke(data);
}

void Button::OnPointerUp(const PointerEventData& data) {
    const bool was = m_Pressed;
    m_Pressed = false;
    UpdateLook();
    if (was) m_OnUp.Invoke(data);
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    m_OnClick.Invoke();
}

void Button::OnPointerExit(const PointerEventData& data) {
    const bool was = m_Pressed;
    m_Pressed = false;
    UpdateLook();
    if (was) m_OnExit.Invoke(data);
}

void Button::OnDisable() { m_Pressed = false; }

void Button::LoadFromJson(const nlohmann::json& json) {
    m_Interactable = json.value("interactable", m_Interactable);
    const std::string transition = json.value("transition", std::string{});
    if (transition == "None") m_Transition = ButtonTransition::None;
    if (transition == "ColorTint") m_Transition = ButtonTransition::ColorTint;
    if (transition == "SpriteSwap") m_Transition = ButtonTransition::SpriteSwap;
    const auto color = [&](const char* key, Color& out) {
        if (const auto it = json.find(key); it != json.end() && it->is_string())
            out = Color::FromHex(it->get<std::string>().c_str());
    };
    color("normalColor", m_NormalColor);
    color("pressedColor", m_PressedColor);
    color("disabledColor", m_DisabledColor);
    UpdateLook();
}

}  // namespace Korvath::Engine
