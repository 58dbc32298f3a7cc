/*
 * Puts one recruiting trainer on the stand and tells when it has arrived. Show picks the recruit
 * role, requests the entity and keeps its id; Ready then looks that id up and holds once its
 * parent is the scene entity. Hide drops the ids, which makes Ready false again.
 */
#include "game/school/RecruitArea.h"

#include "game/entities/AgentKinds.h"
#include "game/entities/EntityData.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/GameEntry.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace Korvath {

void RecruitArea::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    ReadClickFields(fields, context);
    if (!fields.contains("RecruitPosition")) context.Error("RecruitPosition", "missing node reference");
    context.ResolveNode(fields, "RecruitPosition", [this, &context](Engine::Node& node) {
        // Show names the place as area name, slash, node name, a path one level deep, so a deeper
        // node would not match it.
        if (node.Parent() != &GetNode()) context.Error("RecruitPosition", "must be a child of the recruit area");
        m_RecruitPosition = &node;
    });
}

bool RecruitArea::Ready() const {
    // Id 0 means no trainer was requested, so the lookup is skipped and the stand is not ready.
    const Framework::EntityLogic* parent = m_TrainerId != 0 ? GameEntry::Entity().GetParentEntity(m_TrainerId) : nullptr;
    return parent != nullptr && parent->Id() == m_SceneId;
}

void RecruitArea::Show(int sceneId) {
    m_SceneId = sceneId;
    const auto* roles = GameEntry::DataTable().GetDataTable<DRRole>();
    m_Role = roles ? roles->GetDataRow([](const DRRole& r) { return r.Type() == RoleType::Recruit; }) : nullptr;
    if (m_Role == nullptr || m_RecruitPosition == nullptr) {
        Engine::Log::Error("The recruiting stand has no {0}: it stands empty.", m_Role == nullptr ? "recruit role" : "RecruitPosition");
        return;
    }
    auto data = std::make_shared<TrainerData>(EntityExtension::GenerateSerialId(), sceneId, Name() + "/" + m_RecruitPosition->Name(), m_Role);
    data->Scale = {1, 1, 1};
    m_TrainerId = data->Id();
    ShowAgent(GameEntry::Entity(), AgentKinds::RecruitTrainer, std::move(data), m_Role);
}

void RecruitArea::Hide() {
    m_Role = nullptr;
    m_TrainerId = 0;
    m_SceneId = 0;
}

void RecruitArea::OnClick() {
    BaseArea::OnClick();
    OpenForm(UIFormId::RecruitUpgradeForm, {});
}

}  // namespace Korvath
