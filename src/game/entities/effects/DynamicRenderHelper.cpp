/*
 * Runs one routine while the component is enabled, and each frame of it compares the object's
 * bounds with the camera's view and switches its renderers to match. The camera is looked up on
 * enabling and again during the check as long as none is known. Only renderers are switched, not
 * the node, so the routine keeps running and can turn them on again.
 */
#include "game/entities/effects/DynamicRenderHelper.h"

#include "engine/render/SpriteRenderer.h"
#include "game/camera/BICamera.h"
#include "game/entry/GameEntry.h"

#include <cmath>
#include <vector>

namespace Korvath {

void DynamicRenderHelper::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    if (const auto it = fields.find("checkInterval"); it != fields.end()) {
        if (it->is_number_integer()) m_CheckInterval = it->get<int>();
        else context.Error("checkInterval", "expected an integer");
    }
}

void DynamicRenderHelper::OnEnable() {
    if (m_Camera == nullptr && GameEntry::IsInitialized())
        if (const BICamera* school = GameEntry::MoveCamera()) m_Camera = school->CurrentCamera();
    // Stopping first keeps a single Watch per component, as a second one would advance the counter
    // twice a frame.
    m_Routines.StopAll();
    m_Scheduler.StartRoutine(m_Routines, Watch());
}

Engine::Routine DynamicRenderHelper::Watch() {
    while (true) {
        co_await Engine::NextFrame{};
        Step();
    }
}

void DynamicRenderHelper::Step() {
    // From a start value of 0, ten calls only count and the eleventh checks; a start value of 10
    // or more checks at once. Re-enabling does not reset the counter.
    if (m_CheckInterval < CheckAfterFrames) {
        ++m_CheckInterval;
        return;
    }
    if (m_Camera == nullptr && GameEntry::IsInitialized())
        if (const BICamera* school = GameEntry::MoveCamera()) m_Camera = school->CurrentCamera();
    if (m_Camera == nullptr) return;
    SetRenderersEnabled(IsVisibleFrom(*m_Camera));
}

bool DynamicRenderHelper::IsVisibleFrom(const Engine::Camera& camera) const {
    const Engine::Node& node = GetNode();
    const auto* renderer = node.GetComponent<Engine::SpriteRenderer>();
    // Without a sprite renderer the node counts as a zero-sized rectangle at its world position.
    const Engine::Rect bounds = renderer != nullptr ? renderer->WorldBounds() : Engine::Rect{node.Position().x, node.Position().y, 0, 0};
    return bounds.Overlaps(camera.ViewRect());
}

void DynamicRenderHelper::SetRenderersEnabled(bool enabled) {
    std::vector<Engine::Drawable*> renderers;
    GetNode().GetComponentsInChildren<Engine::Drawable>(renderers, true);
    for (Engine::Drawable* renderer : renderers)
        if (renderer->IsEnabled() != enabled) renderer->SetEnabled(enabled);
}

}  // namespace Korvath
