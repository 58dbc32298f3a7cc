// The pop-up in which the player buys a new arena for an empty plot (opened
// with BuildFormData). It lists every kind of the Build table as a row
// ("Item_Arena", made on the first opening and reused), keeps the rows'
// buttons in step with the balances, and on a tap runs the school's build
// command for its plot and closes. One purchase per opening:
// while the screen animates out no other row can buy. Below the rows, a line
// tells what the next town asks and brings, with the button that moves there
// once the school has earned it (the school's town command).
#pragma once

#include "game/session/BalanceWatch.h"
#include "game/ui/BaseAnimateForm.h"
#include "game/ui/BuildFormData.h"

#include <memory>
#include <optional>
#include <vector>

namespace Korvath {

class BuildItem;
class DRBuild;

class BuildForm final : public BaseAnimateForm {
public:
    static constexpr const char* ItemTemplate = "Item_Arena";

    // Fields: btnClose, scrollView, txtTown, btnTown (node paths).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

    [[nodiscard]] bool ShowCompleted() const { return m_ShowCompleted; }
    [[nodiscard]] const std::vector<BuildItem*>& Items() const { return m_Items; }

protected:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnDestroy() override;
    void OnAnimationFrameInUpdate() override;

private:
    void LoadItems();
    void ShowItems();
    void OnBuild(int index);
    void OnBalanceChanged();
    void ShowTown();
    void OnTown();

    Engine::NodeHandle m_ScrollView, m_TxtTown, m_BtnTown;
    std::optional<BuildFormData> m_Data;
    std::vector<const DRBuild*> m_Builds;
    std::vector<BuildItem*> m_Items;
    bool m_ShowCompleted = false;
    bool m_Purchased = false;
    int m_Requested = 0;  // rows asked of the template manager, made or not
    BalanceWatch m_BalanceWatch;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace Korvath
