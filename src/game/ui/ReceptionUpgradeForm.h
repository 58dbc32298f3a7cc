// The pop-up of the reception area: a recycling list with one upgrade row per
// hired desk and, while fewer than eight are hired, a row that hires the next
// one; above it the desks' count, registrations per minute and the coins one
// registration pays. The list is rebuilt after every desk upgrade, and a hire
// scrolls it down to the end, where the new desk is.
#pragma once

#include "framework/event/EventSubscription.h"

#include "game/session/events/ReceptionDataSourceEventArgs.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/ui/BaseAnimateForm.h"

#include <optional>
#include <vector>

namespace Korvath::Engine { class LoopListView; }
namespace Korvath::Framework { class GameEventArgs; }

namespace Korvath {

class DRReception;
class DRUI;

class ReceptionUpgradeForm final : public BaseAnimateForm {
public:
    static constexpr int MaxReceptionCount = 8;

    // Fields: btnClose, txtTitle, txtStuffCount, txtEffiency, txtIncome, scrollView
    // (node paths; the scroll view carries the LoopListView), optionally
    // scrollCue (shown while rows lie below the list's edge), itemSpacing and
    // listPadding (design pixels between rows and around the list).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

    [[nodiscard]] bool ShowCompleted() const { return m_ShowCompleted; }
    [[nodiscard]] Engine::LoopListView& ScrollView() const;
    // One entry per hired desk in save order, then null for the hire row.
    [[nodiscard]] const std::vector<const DRReception*>& Receptions() const { return m_Receptions; }

protected:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnAnimationFrameInUpdate() override;
    void OnUpdate(float elapsed, float realElapsed) override;

private:
    void InitReceptions();
    Engine::Routine LoadItemsCor();
    void OnReceptionDataSource(const ReceptionDataSourceEventArgs& e);
    void OnItemUpgraded(const UpgradeEventArgs& upgrade);
    // A few desks do not leave the panel mostly empty: the frame shrinks to its
    // rows, up to its authored height (beyond which the list scrolls).
    void FitFrameToRows();

    Engine::NodeHandle m_TxtTitle, m_TxtStuffCount, m_TxtEffiency, m_TxtIncome, m_ScrollView, m_ScrollCue;
    float m_ItemSpacing = 0;
    float m_ListPadding = 0;
    const DRUI* m_UpdateUIInfo = nullptr;
    std::vector<const DRReception*> m_Receptions;
    int m_HireIndex = 0;  // the desk the hire row opens
    float m_FrameHeight = 0;  // as authored: the tallest the frame grows
    bool m_ShowCompleted = false;
    bool m_ListReady = false;
    Framework::EventSubscription m_DataSourceSubscription;
    Framework::EventSubscription m_UpgradeSubscription;
};

}  // namespace Korvath
