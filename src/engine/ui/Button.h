// A tappable element. It clicks when a press that stayed within the click
// radius is released over it while it is interactable (its own flag and every
// canvas group above it). Its look follows its state: normal, pressed (finger
// down and still on it) or disabled, either by tinting the target graphic or by
// swapping the target image's sprite.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/EnabledList.h"
#include "engine/scene/Node.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerEvents.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace Korvath::Engine {

class Graphic;
struct Sprite;

enum class ButtonTransition { None, ColorTint, SpriteSwap };
enum class ButtonState { Normal, Pressed, Disabled };

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerExitHandler {
public:
    [[nodiscard]] bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value);
    // Own flag and every canvas group above.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] ButtonState State() const;

    // The graphic whose look changes; defaults to the Graphic on this node.
    void SetTargetGraphic(Graphic* graphic);
    [[nodiscard]] Graphic* TargetGraphic() const;
    void SetTransition(ButtonTransition transition) { m_Transition = transition; UpdateLook(); }
    [[nodiscard]] ButtonTransition Transition() const { return m_Transition; }
    void SetColors(const Color& normal, const Color& pressed, const Color& disabled);
    // Sprite swap: the image's own sprite is the normal look.
    void SetSprites(std::shared_ptr<const Sprite> pressed, std::shared_ptr<const Sprite> disabled);
    // Applies the look of the current state (the event system calls it every frame,
    // so canvas-group changes show without notice).
    void UpdateLook();

    Listeners<>& OnClick() { return m_OnClick; }
    // A tap pressed and released on a button switched off by its own flag while
    // everything above it would take taps: the screen can say why nothing
    // happened (too few coins). A button hidden or under a locked group stays silent.
    Listeners<>& OnRefusedClick() { return m_OnRefusedClick; }
    Listeners<const PointerEventData&>& OnDown() { return m_OnDown; }
    Listeners<const PointerEventData&>& OnUp() { return m_OnUp; }
    Listeners<const PointerEventData&>& OnExit() { return m_OnExit; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

    // Fields: interactable, transition ("None"|"ColorTint"|"SpriteSwap"),
    // normalColor, pressedColor, disabledColor ("#rrggbb[aa]"), targetGraphic (node path, by the loader).
    void LoadFromJson(const nlohmann::json& json);

    // The buttons that are active and enabled, for the event system.
    [[nodiscard]] static EnabledList<Button>& Enabled() { return s_Enabled; }

protected:
    void OnEnable() override { s_Enabled.Add(this); }
    void OnDisable() override;
    void OnDestroy() override { s_Enabled.Remove(this); }

private:
    static inline EnabledList<Button> s_Enabled;
    bool m_Interactable = true;
    bool m_Pressed = false;
    bool m_PressRefused = false;
    NodeHandle m_Target;
    ButtonTransition m_Transition = ButtonTransition::ColorTint;
    Color m_NormalColor = Color::White();
    Color m_PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color m_DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::shared_ptr<const Sprite> m_PressedSprite;
    std::shared_ptr<const Sprite> m_DisabledSprite;
    Listeners<> m_OnClick;
    Listeners<> m_OnRefusedClick;
    Listeners<const PointerEventData&> m_OnDown, m_OnUp, m_OnExit;
};

}  // namespace Korvath::Engine
