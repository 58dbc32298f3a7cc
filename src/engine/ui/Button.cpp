/*
 * Turns pointer events into a pressed flag, a look and the button's own events. State derives
 * Disabled, Pressed or Normal afresh from that flag, the interactable switch, the enabled state
 * and the canvas groups, and UpdateLook shows the result on the target graphic. Handlers that
 * change the flag update the look before they invoke an event, so listeners find the button
 * already in its new state.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include "engine/ui/UiJson.h"

#include <utility>

namespace Korvath::Engine {

void Button::SetInteractable(bool value) {
    m_Interactable = value;
    // Forgets a press in progress, so the release that follows does not invoke m_OnUp.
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

// Keeps the graphic's node rather than the pointer; TargetGraphic looks the component up again at
// each use. Null goes back to the graphic on the button's own node.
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

// Does nothing without a graphic, and the None transition leaves the graphic as it is.
void Button::UpdateLook() {
    Graphic* graphic = TargetGraphic();
    if (graphic == nullptr) return;
    const ButtonState state = State();
    if (m_Transition == ButtonTransition::ColorTint) {
        graphic->SetTint(state == ButtonState::Disabled  ? m_DisabledColor
                         : state == ButtonState::Pressed ? m_PressedColor
                                                         : m_NormalColor);
    } else if (m_Transition == ButtonTransition::SpriteSwap) {
        // A graphic that is not an Image is left unchanged. In the normal state the override is
        // null, so neither swap sprite is passed.
        if (auto* image = graphic->As<Image>())
            image->SetOverrideSprite(state == ButtonState::Disabled  ? m_DisabledSprite
                                     : state == ButtonState::Pressed ? m_PressedSprite
                                                                     : nullptr);
    }
}

void Button::OnPointerDown(const PointerEventData& data) {
    // Only a press that began on the switched-off button is refused: a tap whose
    // press bought the last thing the coins allowed is no refusal at its release.
    m_PressRefused = !m_Interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(GetNode());
    if (!IsInteractable()) return;
    m_Pressed = true;
    UpdateLook();
    m_OnDown.Invoke(data);
}

void Button::OnPointerUp(const PointerEventData& data) {
    // Remembered because the flag must be cleared before UpdateLook. m_OnUp thus fires only for a
    // press that was accepted and not ended since by an exit, a disable or SetInteractable(false).
    const bool was = m_Pressed;
    m_Pressed = false;
    UpdateLook();
    if (was) m_OnUp.Invoke(data);
}

// A refused click needs the button's own switch to be off both at the press and now, with nothing
// else blocking it. If the switch was turned on in between, the first branch treats it as a normal
// click. The exchange uses the refusal up, so one refused press reports at most once.
void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        m_OnClick.Invoke();
    } else if (std::exchange(m_PressRefused, false) && !m_Interactable && IsActiveAndEnabled() &&
               CanvasGroup::EffectiveInteractable(GetNode())) {
        m_OnRefusedClick.Invoke();
    }
}

// Leaving the button ends the press for good: coming back does not restore it, and the later
// release stays silent.
void Button::OnPointerExit(const PointerEventData& data) {
    const bool was = m_Pressed;
    m_Pressed = false;
    UpdateLook();
    if (was) m_OnExit.Invoke(data);
}

// The press is dropped without an event, so a release arriving after this finds nothing to report.
void Button::OnDisable() {
    s_Enabled.Remove(this);
    m_Pressed = false;
}

void Button::LoadFromJson(const nlohmann::json& json) {
    bool interactable = m_Interactable;
    ButtonTransition transition = m_Transition;
    Color normal = m_NormalColor, pressed = m_PressedColor, disabled = m_DisabledColor;
    UiJson::Read(json, "Button", "interactable", interactable);
    UiJson::ReadEnum(json, "Button", "transition", transition,
                     {{"None", ButtonTransition::None}, {"ColorTint", ButtonTransition::ColorTint},
                      {"SpriteSwap", ButtonTransition::SpriteSwap}});
    UiJson::ReadColor(json, "Button", "normalColor", normal);
    UiJson::ReadColor(json, "Button", "pressedColor", pressed);
    UiJson::ReadColor(json, "Button", "disabledColor", disabled);
    m_Interactable = interactable;
    m_Transition = transition;
    // Comes last because it calls UpdateLook, which needs the new interactable flag and
    // transition; the look is thus refreshed once for all the fields.
    SetColors(normal, pressed, disabled);
}

}  // namespace Korvath::Engine
