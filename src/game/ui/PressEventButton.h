// Knows whether a finger is pressing the element, and can act on the press: the
// stealth mode's hide button (the hero hides while it is held) and its strike. The state belongs to the button, so a
// screen that closes with a finger still down takes it along, and the next
// opening starts released.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>

namespace Korvath::Framework { class TemplateContext; }

namespace Korvath {

class PressEventButton final : public Engine::Component,
                               public Engine::IPointerDownHandler,
                               public Engine::IPointerUpHandler {
public:
    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
    void Read(const nlohmann::json& /*fields*/, Framework::TemplateContext& /*context*/) {}

    [[nodiscard]] bool Pressed() const { return m_Pressed; }
    // Called as the finger comes down (a button's click waits for it to lift).
    void SetOnPress(std::function<void()> onPress) { m_OnPress = std::move(onPress); }
    // Forgets a press whose release will never come (the screen closed under it).
    void Release() { m_Pressed = false; }

private:
    bool m_Pressed = false;
    std::function<void()> m_OnPress;
};

}  // namespace Korvath
