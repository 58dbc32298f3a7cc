// The loading bar of the splash scene: follows the start-up's progress events
// and fills its bar until the loading is complete, then hides the bar. When a
// config, a table or an atlas cannot be loaded the label names the file instead.
// Authored fields: "fill" (node path of the bar's sliced SpriteRenderer, centred
// on the bar), "label" (node path of a TextMesh), "width" (the full bar, world units).
#pragma once

#include "framework/event/EventSubscription.h"

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "framework/template/TemplateContext.h"

#include <array>
#include <string>

namespace Korvath {

class LoadingScreen final : public Engine::Component {
public:
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context);

    [[nodiscard]] float Progress() const { return m_Progress; }
    [[nodiscard]] bool Failed() const { return m_Failed; }
    // What the label says.
    [[nodiscard]] const std::string& Message() const { return m_Message; }
    // Stops the bar and names the file; config and table failures arrive as
    // events, atlas failures are told by the preload.
    void ShowMissing(const std::string& assetName);

protected:
    void OnAttach() override;
    void OnDestroy() override;

private:
    void ShowProgress(float current, float total);
    void SetLabel(std::string text);

    Engine::NodeHandle m_Fill;
    Engine::NodeHandle m_Label;
    float m_Width = 6;
    float m_Progress = 0;
    bool m_Failed = false;
    std::string m_Message;
    std::array<Framework::EventSubscription, 3> m_Handlers;
};

}  // namespace Korvath
