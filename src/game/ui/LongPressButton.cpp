/*
 * Turns a held pointer into repeated events. A press starts the timer at zero, and Tick,
 * registered with the frame loop only while the component is enabled, counts it up and fires.
 */
#include "game/ui/LongPressButton.h"

#include "game/util/TemplateFields.h"

#include <utility>

namespace Korvath {

void LongPressButton::OnPointerDown(const Engine::PointerEventData&) {
    if (!Interactable) return;
    if (CallEventFirstPress) onLongPress.Invoke();
    m_Timer = 0;
    m_IsPressed = true;
}

void LongPressButton::OnPointerUp(const Engine::PointerEventData&) { m_IsPressed = false; }
void LongPressButton::OnPointerExit(const Engine::PointerEventData&) { m_IsPressed = false; }

void LongPressButton::OnEnable() {
    m_Update = m_Loop.Add(Engine::FramePhase::EntitiesAndForms, [this](float elapsed, float) { Tick(elapsed); });
}

void LongPressButton::OnDisable() {
    // Otherwise a press cut short by disabling would go on repeating once the component is enabled
    // again.
    m_IsPressed = false;
    m_Update.Reset();
}

void LongPressButton::OnDestroy() {
    m_Update.Reset();
}

void LongPressButton::Tick(float deltaSeconds) {
    if (!Interactable || !m_IsPressed) return;
    // The firing frame adds no time: the count starts again on the next frame.
    if (m_Timer < Interval) {
        m_Timer += deltaSeconds;
        return;
    }
    m_Timer = 0;
    onLongPress.Invoke();
}

void LongPressButton::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    TemplateFields::ReadNumber(fields, context, "interval", Interval);
    TemplateFields::ReadFlag(fields, context, "callEventFirstPress", CallEventFirstPress);
    TemplateFields::ReadFlag(fields, context, "interactable", Interactable);
}

}  // namespace Korvath
