// Switches off the renderers of a scene object while it is outside the school
// camera's view, and back on when it comes in. It waits until its frame
// counter (authored start value) reaches 10, so that a freshly loaded scene
// draws everything at first; from then on it checks every frame. The object's
// own sprite renderer decides: its bounds against the camera's view.
//
//   { "type": "DynamicRenderHelper", "checkInterval": 0 }
#pragma once

#include "engine/camera/Camera.h"
#include "engine/routine/RoutineOwner.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "framework/template/TemplateContext.h"

namespace Korvath {

class DynamicRenderHelper : public Engine::Component {
public:
    static constexpr int CheckAfterFrames = 10;

    explicit DynamicRenderHelper(Engine::RoutineScheduler& scheduler) : m_Scheduler(scheduler) {}
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context);

    // Null: the school camera, fetched again while it is missing.
    void SetCamera(const Engine::Camera* camera) { m_Camera = camera; }
    [[nodiscard]] int CheckInterval() const { return m_CheckInterval; }
    // One frame of the check; the component's routine calls it every frame.
    void Step();

protected:
    void OnEnable() override;
    void OnDisable() override { m_Routines.StopAll(); }
    void OnDestroy() override { m_Routines.StopAll(); }

private:
    Engine::Routine Watch();
    [[nodiscard]] bool IsVisibleFrom(const Engine::Camera& camera) const;
    void SetRenderersEnabled(bool enabled);

    Engine::RoutineScheduler& m_Scheduler;
    Engine::RoutineOwner m_Routines{"DynamicRenderHelper"};
    int m_CheckInterval = 0;
    const Engine::Camera* m_Camera = nullptr;
};

}  // namespace Korvath
