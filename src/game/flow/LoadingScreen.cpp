/*
 * Turns loading events into a bar's width and a label's text. Read takes the node handles and the
 * full width, OnAttach subscribes, and each progress event then goes through ShowProgress. A
 * failure event goes to ShowMissing, whose flag is never cleared here, so later progress still
 * moves the bar but leaves the message alone.
 */
#include "game/flow/LoadingScreen.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextMesh.h"
#include "framework/config/LoadConfigFailureEventArgs.h"
#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "game/entry/GameEntry.h"
#include "game/session/events/ProgressEventArgs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Korvath {

void LoadingScreen::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    context.ResolveNode(fields, "fill", [this](Engine::Node& node) { m_Fill = node.Handle(); });
    context.ResolveNode(fields, "label", [this](Engine::Node& node) { m_Label = node.Handle(); });
    // A missing width keeps the default 6; so does a rejected one, after the error is reported.
    if (const auto it = fields.find("width"); it != fields.end()) {
        if (!it->is_number() || it->get<float>() <= 0) context.Error("width", "expected a width greater than 0");
        else m_Width = it->get<float>();
    }
}

void LoadingScreen::OnAttach() {
    if (!GameEntry::IsInitialized()) return;
    auto& events = GameEntry::Event();
    m_Handlers[0] = events.Subscribe<ProgressEventArgs>([this](const ProgressEventArgs& e) {
        ShowProgress(e.Current, e.Total);
    });
    m_Handlers[1] = events.Subscribe<Framework::LoadDataTableFailureEventArgs>([this](const Framework::LoadDataTableFailureEventArgs& args) {
        ShowMissing(args.DataTableAssetName);
    });
    m_Handlers[2] = events.Subscribe<Framework::LoadConfigFailureEventArgs>([this](const Framework::LoadConfigFailureEventArgs& args) {
        ShowMissing(args.ConfigAssetName);
    });
}

void LoadingScreen::OnDestroy() {
    // The handlers capture this, so they must not outlive the component.
    for (Framework::EventSubscription& handler : m_Handlers) handler.Reset();
}

void LoadingScreen::ShowProgress(float current, float total) {
    // A total of zero or less counts as complete, which also avoids the division.
    m_Progress = total > 0 ? std::clamp(current / total, 0.0f, 1.0f) : 1.0f;
    if (Engine::Node* fill = m_Fill.Get()) {
        const float width = m_Width * m_Progress;
        fill->SetActive(width > 0);
        if (auto* renderer = fill->GetComponent<Engine::SpriteRenderer>()) renderer->SetSize({width, renderer->Size().y});
        Engine::Vector3 position = fill->LocalPosition();
        // The fill is centred on its position, so it moves left by half the missing width to keep
        // its left edge still: at width 6 and half progress it is 3 wide at x = -1.5, spanning -3
        // to 0.
        position.x = (width - m_Width) / 2;
        fill->SetLocalPosition(position);
    }
    // After a failure the bar still shows how far the loading got, under the message.
    if (m_Failed) return;
    // Rounding down keeps 100% for a full bar: 0.996 shows 99%.
    SetLabel(fmt::format("{}%", static_cast<int>(std::floor(m_Progress * 100))));
    // The bar has done its job; the scene goes away on a later frame.
    if (m_Progress >= 1) GetNode().SetActive(false);
}

void LoadingScreen::ShowMissing(const std::string& assetName) {
    m_Failed = true;
    SetLabel(fmt::format("Can not load {}", assetName));
}

void LoadingScreen::SetLabel(std::string text) {
    // Kept even without a label node, so Message still tells it.
    m_Message = std::move(text);
    if (Engine::Node* label = m_Label.Get())
        if (auto* mesh = label->GetComponent<Engine::TextMesh>()) mesh->SetText(m_Message);
}

}  // namespace Korvath
