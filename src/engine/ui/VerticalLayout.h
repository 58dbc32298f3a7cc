// Stacks the active children of a node top-down (rows added under a scroll
// view's content), each stretched to the node's width and keeping its own
// height, and optionally grows the node to fit them so the scroll view knows
// how far it can scroll. It arranges when asked and, for nodes under a canvas,
// every frame from the event system, so rows made or hidden in a frame settle
// before the frame is drawn.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/EnabledList.h"

#include <nlohmann/json_fwd.hpp>

namespace Korvath::Engine {

class VerticalLayout : public Component {
public:
    void SetSpacing(float spacing) { m_Spacing = spacing; }
    void SetPadding(float top, float bottom) { m_PaddingTop = top; m_PaddingBottom = bottom; }
    // Resize this node's height to its rows (its pivot should be at the top).
    void SetFitHeight(bool value) { m_FitHeight = value; }
    void Arrange();

    // Fields: spacing, paddingTop, paddingBottom, fitHeight.
    void LoadFromJson(const nlohmann::json& json);

    // The layouts that are active and enabled, for the event system.
    [[nodiscard]] static EnabledList<VerticalLayout>& Enabled() { return s_Enabled; }

protected:
    void OnEnable() override { s_Enabled.Add(this); }
    void OnDisable() override;
    void OnDestroy() override { s_Enabled.Remove(this); }

private:
    static inline EnabledList<VerticalLayout> s_Enabled;
    float m_Spacing = 0;
    float m_PaddingTop = 0;
    float m_PaddingBottom = 0;
    bool m_FitHeight = true;
};

}  // namespace Korvath::Engine
