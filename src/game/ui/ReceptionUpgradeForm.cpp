#include "game/ui/ReceptionUpgradeForm.h"

#include "engine/core/Log.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "framework/template/TemplateContext.h"
#include "game/data/DRReception.h"
#include "game/data/DRUI.h"
#include "game/entry/GameEntry.h"
#include "game/session/events/ReceptionDataSourceEventArgs.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/session/IGameController.h"
#include "game/util/TemplateFields.h"
#include "game/ui/UpgradeItem.h"
#include "game/ui/UpgradeItemTemplate.h"
#include "game/util/LocalizationExtensions.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Korvath {
namespace {

Engine::Text* ReceptionText(const Engine::NodeHandle& node) { return node ? node->GetComponent<Engine::Text>() : nullptr; }

}  // namespace

void ReceptionUpgradeForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    BaseAnimateForm::Read(fields, context);
    const auto bind = [&](const char* key, Engine::NodeHandle& out) { TemplateFields::BindNode(fields, context, key, out); };
    bind("txtTitle", m_TxtTitle);
    bind("txtStuffCount", m_TxtStuffCount);
    bind("txtEffiency", m_TxtEffiency);
    bind("txtIncome", m_TxtIncome);
    bind("scrollView", m_ScrollView);
    if (fields.contains("scrollCue")) bind("scrollCue", m_ScrollCue);
    TemplateFields::ReadNumber(fields, context, "itemSpacing", m_ItemSpacing);
    TemplateFields::ReadNumber(fields, context, "listPadding", m_ListPadding);
}

Engine::LoopListView& ReceptionUpgradeForm::ScrollView() const { return *m_ScrollView->GetComponent<Engine::LoopListView>(); }

void ReceptionUpgradeForm::OnOpen(const std::any& userData) {
    BaseAnimateForm::OnOpen(userData);
    m_DataSourceSubscription = GameEntry::Event().Subscribe<ReceptionDataSourceEventArgs>([this](const ReceptionDataSourceEventArgs& e) { OnReceptionDataSource(e); });
    m_UpgradeSubscription = GameEntry::Event().Subscribe<UpgradeEventArgs>([this](const UpgradeEventArgs& e) { OnItemUpgraded(e); });
    if (const auto* uis = GameEntry::DataTable().GetDataTable<DRUI>())
        m_UpdateUIInfo = uis->GetDataRow([](const DRUI& r) { return r.Type() == UpgradeType::Reception; });
    if (m_UpdateUIInfo == nullptr) Engine::Log::Error("Reception screen: the UI table has no row of type {0}.", static_cast<int>(UpgradeType::Reception));
    InitReceptions();
    StartRoutine(LoadItemsCor());
    AnimateOpen([this] { OnAnimationFrameInUpdate(); });
}

// Appends to m_Receptions, so the vector must be empty on entry; OnItemUpgraded and OnClose clear
// it.
void ReceptionUpgradeForm::InitReceptions() {
    const IGameController* controller = IGameController::Instance();
    const auto* table = GameEntry::DataTable().GetDataTable<DRReception>();
    double perMinute = 0;
    if (controller != nullptr && table != nullptr && controller->School().Receptions) {
        for (const ReceptionInfo& desk : *controller->School().Receptions) {
            // The limit counts listed desks, so one skipped for want of a table row does not use
            // up a place.
            if (static_cast<int>(m_Receptions.size()) == MaxReceptionCount) break;
            // Desks are numbered from 0 in the save and in the table alike.
            const DRReception* row =
                table->GetDataRow([&desk](const DRReception& r) { return r.Index() == desk.Index && r.Level() == desk.Level; });
            if (row == nullptr) {
                Engine::Log::Error("Reception table has no row of desk {0} at level {1}: the desk is not listed.", desk.Index, desk.Level);
                continue;
            }
            m_Receptions.push_back(row);
            // Each desk adds 60 / Para() and only the sum is rounded down: two desks with a Para()
            // of 8 add 7.5 each and show 15, where rounding each first would give 14.
            perMinute += 60.0 / row->Para();
        }
    }
    const int hired = static_cast<int>(m_Receptions.size());
    if (auto* text = ReceptionText(m_TxtStuffCount)) LocalizationExtensions::SetParameterValueInt(*text, hired);
    if (auto* text = ReceptionText(m_TxtEffiency)) LocalizationExtensions::SetParameterValueInt(*text, static_cast<int>(std::floor(perMinute)));
    if (auto* text = ReceptionText(m_TxtIncome)) {
        const double income = controller != nullptr ? controller->GetReceptionIncome() : 0;
        LocalizationExtensions::SetParameterValue(*text, LocalizationExtensions::kFloat, fmt::format("{:.0f}", income));
    }
    // A full reception gets no hire row, so the list never exceeds MaxReceptionCount entries.
    if (hired == MaxReceptionCount) return;
    m_Receptions.push_back(nullptr);
    // The lowest desk the school lacks: a save may skip a desk, and hiring one it
    // has would make two records of it.
    m_HireIndex = 0;
    // With desks 0 and 2 listed, 0 is taken and 1 is free, so the search stops at 1. The null
    // entry just added has no index and must be passed over.
    while (std::any_of(m_Receptions.begin(), m_Receptions.end(), [this](const DRReception* r) { return r != nullptr && r->Index() == m_HireIndex; }))
        ++m_HireIndex;
}

Engine::Routine ReceptionUpgradeForm::LoadItemsCor() {
    // Rows can be created only once their template is loaded. OnClose stops the form's routines,
    // so a form closed during this wait does not go on to fill its list.
    co_await UpgradeItemTemplate::Load();
    Engine::LoopListView& list = ScrollView();
    // The list is set up once in the form's life; later openings only set a new count and refill.
    if (!m_ListReady) {
        Engine::LoopListRows rows;
        rows.create = [] { return UpgradeItemTemplate::Create(); };
        rows.bind = [](Engine::Node& row, int index) { row.GetComponent<UpgradeItem>()->OnBind(index); };
        rows.recycle = [](Engine::Node& row) { row.GetComponent<UpgradeItem>()->OnRecycle(); };
        auto* scroll = m_ScrollView->GetComponent<Engine::ScrollRect>();
        list.Initialize(*scroll->Content(), std::move(rows),
                        {.itemHeight = 0, .spacing = m_ItemSpacing, .paddingTop = m_ListPadding, .paddingBottom = m_ListPadding});
        m_ListReady = true;
    }
    list.SetListItemCount(static_cast<int>(m_Receptions.size()));
    list.Refill();
    // Reads the height of the list's content, so it has to come after the rows are filled in.
    FitFrameToRows();
    m_ShowCompleted = true;
}

void ReceptionUpgradeForm::FitFrameToRows() {
    Engine::Node* frame = GetNode().Find("Frame");
    auto* frameRect = frame != nullptr ? frame->GetComponent<Engine::RectTransform>() : nullptr;
    auto* viewRect = m_ScrollView ? m_ScrollView->GetComponent<Engine::RectTransform>() : nullptr;
    if (frameRect == nullptr || viewRect == nullptr || !m_ListReady) return;
    // The authored height is remembered on the first fit, because the frame's size is overwritten
    // below and a short list would otherwise lower the limit for later openings.
    if (m_FrameHeight <= 0) m_FrameHeight = frameRect->SizeDelta().y;
    // The frame's own parts (title, totals, margins) take what the list view leaves of it.
    const float chrome = frameRect->Size().y - viewRect->Size().y;
    const float rows = ScrollView().Content()->Size().y;
    // The frame shrinks to fit a short list but never grows past its authored height. With a
    // height of 900 and a view of 600, the other parts take 300: rows of 400 give 700, while rows
    // of 800 would need 1100 and stay at 900, leaving the list to scroll.
    frameRect->SetSizeDelta({frameRect->SizeDelta().x, std::min(m_FrameHeight, chrome + rows)});
}

void ReceptionUpgradeForm::OnReceptionDataSource(const ReceptionDataSourceEventArgs& e) {
    UpgradeItem* item = e.Item;
    const int index = e.Index;
    if (item == nullptr || m_UpdateUIInfo == nullptr || index < 0 || index >= static_cast<int>(m_Receptions.size())) return;
    const DRReception* row = m_Receptions[static_cast<std::size_t>(index)];
    const int desk = row != nullptr ? row->Index() : m_HireIndex;
    item->OnShow(desk, UpgradeType::Reception, row != nullptr ? std::shared_ptr<const IUpgradeInfo>(std::shared_ptr<const IUpgradeInfo>{}, row) : nullptr,
                    *m_UpdateUIInfo);
}

void ReceptionUpgradeForm::OnItemUpgraded(const UpgradeEventArgs& upgrade) {
    if (upgrade.UpgradeType != UpgradeType::Reception) return;
    m_Receptions.clear();
    InitReceptions();
    if (!m_ListReady) return;
    Engine::LoopListView& list = ScrollView();
    // The frame keeps its size while open, and the list its place: the hired desk
    // is the row just tapped, and the first desk stays in sight; the cue under
    // the list tells of the hire row that moved on below.
    list.SetListItemCount(static_cast<int>(m_Receptions.size()), false);
    list.RefreshAllShownItem();
}

void ReceptionUpgradeForm::OnUpdate(float elapsed, float realElapsed) {
    BaseAnimateForm::OnUpdate(elapsed, realElapsed);
    Engine::Node* cue = m_ScrollCue.Get();
    if (cue == nullptr) return;
    bool more = false;
    if (m_ListReady) {
        const Engine::RectTransform& content = *ScrollView().Content();
        const float view = m_ScrollView->GetComponent<Engine::RectTransform>()->Size().y;
        more = content.AnchoredPosition().y + view < content.Size().y - 1;
    }
    if (cue->ActiveSelf() != more) cue->SetActive(more);
}

void ReceptionUpgradeForm::OnAnimationFrameInUpdate() {
    // Holds the list at its top during the opening animation; until the list is set up there is
    // nothing to hold.
    if (!m_ListReady) return;
    Engine::LoopListView& list = ScrollView();
    list.StopMovement();
    Engine::RectTransform& content = *list.Content();
    content.SetAnchoredPosition({content.AnchoredPosition().x, 0});
}

void ReceptionUpgradeForm::OnClose(bool isShutdown, const std::any& userData) {
    BaseAnimateForm::OnClose(isShutdown, userData);
    m_DataSourceSubscription.Reset();
    m_UpgradeSubscription.Reset();
    StopAllRoutines();
    // On shutdown the list is left alone. Otherwise its rows are cleared, while m_ListReady stays
    // set so the next opening reuses the list.
    if (!isShutdown && m_ListReady) ScrollView().Clear();
    // Leaves the vector empty, as InitReceptions needs it on the next opening.
    m_Receptions.clear();
    m_UpdateUIInfo = nullptr;
    m_ShowCompleted = false;
}

}  // namespace Korvath
