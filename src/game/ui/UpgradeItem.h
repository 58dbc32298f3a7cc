// One upgrade row ("Item_Upgrade"), shared by the recruit, reception and arena
// screens: the upgrade's icon, title, level, effect of the next level and price,
// and a buy button that repeats while held. The button greys out while the saved
// coins fall short of the price or the row's requirement is unmet; at the top
// level it gives way to the maximum panel. A reception row without upgrade
// information is the hire row, which opens the next desk.
//
// A purchase is the school's command for the row (SchoolCommands), which takes
// the price, saves the new level in one write and announces it; the row then
// shows the next level at once, so a held button never buys the same level
// twice. The button's state follows the balances as the session reads them.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/data/DataEnums.h"
#include "game/session/BalanceWatch.h"
#include "game/session/SchoolCommands.h"

#include <any>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace Korvath::Engine {
class Button;
class Image;
struct Sprite;
}  // namespace Korvath::Engine
namespace Korvath::Framework {
class GameEventArgs;
class TemplateContext;
}  // namespace Korvath::Framework

namespace Korvath {

class DRUI;
class IUpgradeInfo;
class LongPressButton;

class UpgradeItem final : public Engine::Component {
public:
    static constexpr const char* ItemTemplate = "Item_Upgrade";

    // Fields (node paths): imgIcon, txtLevel (its parent is the level panel),
    // txtTitle, txtDesc, txtDetail, btnUpgrade (with a LongPressButton), txtCoin,
    // txtRequire, panelMaxLevel, txtName, particleLevelUp (optional).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context);

    // Once per row object, before the first OnShow.
    void OnInit();
    // index: the desk or arena index, -1 for recruiting. upgradeInfo: the current
    // level, or null for the hire row of a desk not yet hired.
    void OnShow(int index, UpgradeType upgradeType, std::shared_ptr<const IUpgradeInfo> upgradeInfo, const DRUI& upgradeUI);
    // The recycling list bound this row to data position index: asks the open
    // reception screen to fill it (ReceptionDataSourceEventArgs, sent now).
    void OnBind(int index);
    void OnRecycle() {}
    void OnHide() {}

    // Enabled exactly when the requirement is met and the saved coins cover the price.
    void UpdateUpgradeButtonState();
    // True when the row is an arena's facility count whose teaching-income
    // requirement (the Arena row's Condition) the school's arena has not reached.
    [[nodiscard]] bool ShowShowCondition() const;

    [[nodiscard]] const std::shared_ptr<const IUpgradeInfo>& UpgradeInfo() const { return m_UpgradeInfo; }
    [[nodiscard]] int Index() const { return m_Index; }
    [[nodiscard]] UpgradeType Type() const { return m_UpgradeType; }
    [[nodiscard]] double Cost() const { return m_Cost; }
    [[nodiscard]] Engine::Node& BtnUpgrade() const { return *m_BtnUpgrade.Get(); }
    [[nodiscard]] LongPressButton& LongPress() const { return *m_LpbUpgrade; }
    // The buy button is shown and can be pressed.
    [[nodiscard]] bool CanUpgrade() const;

    // The command the buy button runs.
    [[nodiscard]] SchoolCommand Command() const;
    // A desk's registration seconds.
    [[nodiscard]] static float CalReceptionDuration(const IUpgradeInfo& info);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBtnUpgradeClicked();
    void EnableButton(bool value);
    void ShowDetail();

    Engine::NodeHandle m_ImgIcon, m_TxtLevel, m_TxtTitle, m_TxtDesc, m_TxtDetail, m_BtnUpgrade, m_TxtCoin, m_TxtRequire,
        m_PanelMaxLevel, m_TxtName, m_ParticleLevelUp;
    LongPressButton* m_LpbUpgrade = nullptr;
    Engine::Subscription m_UpgradeListener;
    Engine::Subscription m_RefusedListener;
    Engine::Image* m_ImgUpgrade = nullptr;
    std::shared_ptr<const Engine::Sprite> m_OriginalUpgradeSprite;
    int m_Index = -1;
    const DRUI* m_UpgradeUIInfo = nullptr;
    UpgradeType m_UpgradeType = UpgradeType::Recruit;
    std::shared_ptr<const IUpgradeInfo> m_UpgradeInfo;
    double m_Cost = 0;
    BalanceWatch m_BalanceWatch;
};

}  // namespace Korvath
