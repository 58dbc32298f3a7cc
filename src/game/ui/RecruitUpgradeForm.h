// The pop-up of the recruiting stand: one upgrade row for the recruiting level
// (made on the first opening and kept) and the trainees that walk in per minute.
#pragma once

#include "framework/event/EventSubscription.h"

#include "game/session/events/UpgradeEventArgs.h"
#include "game/ui/BaseAnimateForm.h"

#include <optional>

namespace Korvath::Framework { class GameEventArgs; }

namespace Korvath {

class UpgradeItem;

class RecruitUpgradeForm final : public BaseAnimateForm {
public:
    // Fields: btnClose, itemContainer, txtEfficiency (node paths).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

    [[nodiscard]] bool ShowCompleted() const { return m_ShowCompleted; }
    [[nodiscard]] UpgradeItem* Item() const { return m_UpgradeItem; }

protected:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    Engine::Routine LoadItemsCor();
    void UpdateUI();
    void OnItemUpgraded(const UpgradeEventArgs& e);

    Engine::NodeHandle m_ItemContainer, m_TxtEfficiency;
    UpgradeItem* m_UpgradeItem = nullptr;  // a child of the container, gone with the form's tree
    bool m_ShowCompleted = false;
    Framework::EventSubscription m_UpgradeSubscription;
};

}  // namespace Korvath
