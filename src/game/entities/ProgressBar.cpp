/*
 * Shows a progress value as the x scale of a child node looked up at init. A show hangs the bar on
 * the parent named by its record and sets the fill; later UpdateProgress calls move it. The value
 * is kept in the node alone, so Progress reads the scale back.
 */
#include "game/entities/ProgressBar.h"

#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/util/Utilities.h"

#include <algorithm>

namespace Korvath {

void ProgressBar::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    m_Fill = CachedNode().Find("Fill");
}

void ProgressBar::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    const auto data = EntityData<ProgressBarData>();
    SetName(Utilities::Text::Format("ProgressBar [{0}]", Id()));
    if (data == nullptr) return;
    GameEntry::Entity().AttachEntity(Id(), data->ParentEntityId, data->ParentTransformPath);
    // Set after attaching, because local values are relative to the parent.
    CachedNode().SetLocalPosition(data->Position);
    CachedNode().SetLocalScale(data->Scale);
    UpdateProgress(data->Progress);
}

void ProgressBar::UpdateProgress(float progress) {
    if (m_Fill == nullptr) return;
    Engine::Vector3 scale = m_Fill->LocalScale();
    // For example 1.25 becomes 1 and -0.5 becomes 0; y and z keep their values.
    scale.x = std::clamp(progress, 0.0f, 1.0f);
    m_Fill->SetLocalScale(scale);
}

float ProgressBar::Progress() const { return m_Fill == nullptr ? 0.0f : m_Fill->LocalScale().x; }

void ProgressBar::ShowProgressBar(std::shared_ptr<ProgressBarData> data) {
    EntityExtension::ShowEntity<ProgressBar>(GameEntry::Entity(), std::string(Constant::Configs::BackgroundGroup), 90, std::move(data));
}

}  // namespace Korvath
