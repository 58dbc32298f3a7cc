// Repeats an event while a finger holds the button: once on the press (unless
// CallEventFirstPress is off), then every Interval seconds. The frame in which
// the interval is reached fires and the next frame starts counting again.
// Lifting the finger, leaving the button or disabling the component stops it.
// Sits next to a Button; a buy row's long press buys repeatedly. It counts game
// time in the forms' phase of the frame while it is enabled.
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/scene/Component.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerEvents.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace Korvath::Framework { class TemplateContext; }

namespace Korvath {

class LongPressButton final : public Engine::Component,
                              public Engine::IPointerDownHandler,
                              public Engine::IPointerUpHandler,
                              public Engine::IPointerExitHandler {
public:
    explicit LongPressButton(Engine::FrameLoop& loop) : m_Loop(loop) {}

    float Interval = 0.1f;
    Engine::Listeners<> onLongPress;
    bool CallEventFirstPress = true;
    bool Interactable = true;

    [[nodiscard]] bool IsPressed() const { return m_IsPressed; }

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
    void OnPointerExit(const Engine::PointerEventData& data) override;

    // Fields: interval, callEventFirstPress, interactable.
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Tick(float deltaSeconds);

    Engine::FrameLoop& m_Loop;
    Engine::Subscription m_Update;  // the frame-loop registration while enabled
    bool m_IsPressed = false;
    float m_Timer = 0;
};

}  // namespace Korvath
