#include "game/ui/RecruitUpgradeForm.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "framework/template/TemplateContext.h"
#include "game/data/DRRecruit.h"
#include "game/data/DRUI.h"
#include "game/entry/GameEntry.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/session/IGameController.h"
#include "game/util/TemplateFields.h"
#include "game/ui/UpgradeItem.h"
#include "game/ui/UpgradeItemTemplate.h"
#include "game/util/LocalizationExtensions.h"

#include <cmath>

namespace Korvath {

void RecruitUpgradeForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    BaseAnimateForm::Read(fields, context);
    TemplateFields::BindNode(fields, context, "itemContainer", m_ItemContainer);
    TemplateFields::BindNode(fields, context, "txtEfficiency", m_TxtEfficiency);
}

void RecruitUpgradeForm::OnOpen(const std::any& userData) {
    BaseAnimateForm::OnOpen(userData);
    m_UpgradeSubscription = GameEntry::Event().Subscribe<UpgradeEventArgs>([this](const UpgradeEventArgs& e) { OnItemUpgraded(e); });
    StartRoutine(LoadItemsCor());
    AnimateOpen();
}

Engine::Routine RecruitUpgradeForm::LoadItemsCor() {
    if (m_UpgradeItem == nullptr) {
        co_await UpgradeItemTemplate::Load();
        std::unique_ptr<Engine::Node> row = UpgradeItemTemplate::Create();
        // Without a row the routine ends here: ShowCompleted stays false and the next opening
        // tries again.
        if (row == nullptr) co_return;
        // The row is moved into the tree, so from here on it is reached through the returned
        // reference. The form's own node stands in for an unbound container.
        Engine::Node& added = (m_ItemContainer ? *m_ItemContainer.Get() : GetNode()).AddChild(std::move(row));
        if (auto* rect = added.GetComponent<Engine::RectTransform>()) rect->RefreshLayout();
        m_UpgradeItem = added.GetComponent<UpgradeItem>();
    }
    UpdateUI();
    m_ShowCompleted = true;
}

void RecruitUpgradeForm::UpdateUI() {
    const IGameController* controller = IGameController::Instance();
    const auto* recruits = GameEntry::DataTable().GetDataTable<DRRecruit>();
    const auto* uis = GameEntry::DataTable().GetDataTable<DRUI>();
    if (controller == nullptr || recruits == nullptr || uis == nullptr || m_UpgradeItem == nullptr) return;
    const int level = controller->School().Recruit ? controller->School().Recruit->Level : 1;
    const DRRecruit* row = recruits->GetDataRow([level](const DRRecruit& r) { return r.Level() == level; });
    const DRUI* ui = uis->GetDataRow([](const DRUI& r) { return r.Type() == UpgradeType::Recruit; });
    if (row == nullptr || ui == nullptr) {
        Engine::Log::Error("Recruit screen: no {0} row for recruiting level {1}.", row == nullptr ? "Recruit" : "UI", level);
        return;
    }
    // The empty owner makes a shared_ptr that points at the table's row without owning it, so the
    // table must outlive the item's use of it.
    m_UpgradeItem->OnShow(-1, UpgradeType::Recruit, std::shared_ptr<const IUpgradeInfo>(std::shared_ptr<const IUpgradeInfo>{}, row), *ui);
    // In the default rounding mode halves go to the even number: 2.5 shows as 2, 3.5 as 4.
    if (auto* text = m_TxtEfficiency ? m_TxtEfficiency->GetComponent<Engine::Text>() : nullptr)
        LocalizationExtensions::SetParameterValueInt(*text, static_cast<int>(std::nearbyint(row->Para())));
}

void RecruitUpgradeForm::OnItemUpgraded(const UpgradeEventArgs& e) {
    if (e.UpgradeType == UpgradeType::Recruit) UpdateUI();
}

void RecruitUpgradeForm::OnClose(bool isShutdown, const std::any& userData) {
    BaseAnimateForm::OnClose(isShutdown, userData);
    m_UpgradeSubscription.Reset();
    // A load still waiting must not resume after the close and set m_ShowCompleted again.
    StopAllRoutines();
    if (m_UpgradeItem != nullptr) m_UpgradeItem->OnHide();
    m_ShowCompleted = false;
}

}  // namespace Korvath
