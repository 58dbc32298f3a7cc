/*
 * Fills one upgrade row and runs its purchases. Read binds the nodes, OnInit then caches the
 * button's components and subscribes to its presses, and OnShow stores the row's data and price
 * and draws them. A press leads to OnBtnUpgradeClicked, which executes the row's Command and, when
 * that succeeds, calls OnShow again with the level just bought. Whether the button is enabled is
 * worked out afresh from the coins, m_Cost and the requirement after each fill, refused purchase
 * and balance change.
 */
#include "game/ui/UpgradeItem.h"

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/event/EventManager.h"
#include "framework/template/TemplateContext.h"
#include "game/data/DRArena.h"
#include "game/data/DRReception.h"
#include "game/data/DRUI.h"
#include "game/data/UpgradeRowLookup.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/SoundExtension.h"
#include "game/session/events/ReceptionDataSourceEventArgs.h"
#include "game/save/ArenaAttribute.h"
#include "game/session/SchoolCommands.h"
#include "game/session/IGameController.h"
#include "game/ui/LongPressButton.h"
#include "game/ui/RefusalFeedback.h"
#include "game/util/TemplateFields.h"
#include "game/ui/UISprites.h"
#include "game/util/LocalizationExtensions.h"
#include "game/util/Utilities.h"

#include <cmath>
#include <utility>

namespace Korvath {
namespace {

namespace Loc = LocalizationExtensions;

// The handle must be bound and its node must carry a Text. Callers test the handle first where the
// template may leave the node out.
Engine::Text& UpgradeText(const Engine::NodeHandle& node) { return *node->GetComponent<Engine::Text>(); }

void SetUpgradeTerm(const Engine::NodeHandle& node, std::string_view term) { Loc::SetTerm(UpgradeText(node), term); }

void SetActiveIf(const Engine::NodeHandle& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

void UpgradeItem::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    const auto bind = [&](const char* key, Engine::NodeHandle& out) { TemplateFields::BindNode(fields, context, key, out); };
    bind("imgIcon", m_ImgIcon);
    bind("txtLevel", m_TxtLevel);
    bind("txtTitle", m_TxtTitle);
    bind("txtDesc", m_TxtDesc);
    bind("txtDetail", m_TxtDetail);
    bind("btnUpgrade", m_BtnUpgrade);
    bind("txtCoin", m_TxtCoin);
    bind("txtRequire", m_TxtRequire);
    bind("panelMaxLevel", m_PanelMaxLevel);
    bind("txtName", m_TxtName);
    bind("particleLevelUp", m_ParticleLevelUp);
}

// Needs the nodes bound by Read, since everything cached here hangs on m_BtnUpgrade.
void UpgradeItem::OnInit() {
    // The button's own click is not used: the long press buys on the press and
    // again while held.
    m_LpbUpgrade = m_BtnUpgrade->GetComponent<LongPressButton>();
    m_UpgradeListener = m_LpbUpgrade->onLongPress.Add([this] { OnBtnUpgradeClicked(); });
    // A tap while the coins fall short reaches the same rule, which says so.
    m_RefusedListener = m_BtnUpgrade->GetComponent<Engine::Button>()->OnRefusedClick().Add([this] { OnBtnUpgradeClicked(); });
    m_ImgUpgrade = m_BtnUpgrade->GetComponent<Engine::Image>();
    // Must be taken before EnableButton first swaps in the grey sprite; otherwise grey would be
    // remembered as the normal look.
    m_OriginalUpgradeSprite = m_ImgUpgrade->GetSprite();
}

void UpgradeItem::OnShow(int index, UpgradeType upgradeType, std::shared_ptr<const IUpgradeInfo> upgradeInfo, const DRUI& upgradeUI) {
    m_Index = index;
    m_UpgradeType = upgradeType;
    m_UpgradeInfo = std::move(upgradeInfo);
    // Only the address is kept, so the DRUI row must outlive this item. A non-null pointer also
    // tells the button code that the row has been filled.
    m_UpgradeUIInfo = &upgradeUI;
    // The row object is reused, so a requirement from its previous content may still be showing.
    // ShowDetail turns it on again when it applies.
    SetActiveIf(m_TxtRequire, false);
    // Null information has a meaning for reception alone, where it marks the hire row. For other
    // types the button is hidden, which also makes OnBtnUpgradeClicked return early.
    if (upgradeType != UpgradeType::Reception && m_UpgradeInfo == nullptr) {
        Engine::Log::Error("Upgrade row {0} of type {1} has no upgrade information: nothing to buy.", index, static_cast<int>(upgradeType));
        m_BtnUpgrade->SetActive(false);
        return;
    }
    Engine::Node* levelPanel = m_TxtLevel ? m_TxtLevel->Parent() : nullptr;
    std::string icon = upgradeUI.Icon();
    if (m_UpgradeInfo == nullptr) {
        if (levelPanel != nullptr) levelPanel->SetActive(false);
        SetActiveIf(m_PanelMaxLevel, false);
        SetActiveIf(m_TxtDetail, false);
        m_BtnUpgrade->SetActive(true);
        m_Cost = SchoolCommands::DeskUnlockPrice(index);
        SetUpgradeTerm(m_TxtDesc, "Hire_Unlock");
        SetUpgradeTerm(m_TxtName, "Hire");
        icon = "U_ReceptionLock";
    } else {
        SetUpgradeTerm(m_TxtName, "Upgrade");
        SetUpgradeTerm(m_TxtDesc, upgradeUI.ContentName());
        if (levelPanel != nullptr) levelPanel->SetActive(true);
        if (m_TxtLevel) Loc::SetParameterValueInt(UpgradeText(m_TxtLevel), m_UpgradeInfo->Level());
        ShowDetail();
        // The price of the next level is stored with the current one: a row showing level 3
        // charges level 3's Cost to reach level 4.
        m_Cost = m_UpgradeInfo->Cost();
    }
    UpgradeText(m_TxtCoin).SetText(LocalizationExtensions::FormatFloatValue(m_Cost));
    SetUpgradeTerm(m_TxtTitle, upgradeUI.TitleName());
    if (m_ImgIcon)
        UISprites::Load(*m_ImgIcon.Get(), UISprites::UIAtlas, icon, [](Engine::Node& node, std::shared_ptr<const Engine::Sprite> sprite) {
            if (auto* image = node.GetComponent<Engine::Image>()) {
                image->SetSprite(std::move(sprite));
                image->SetNativeSize();
            }
        });
    // Desk indexes start at 0, so index 0 is titled as desk 1. The number is set both as the
    // String and as the Int parameter, and the term of the current language picks the one it
    // names.
    if (upgradeType == UpgradeType::Reception) {
        Engine::Text& title = UpgradeText(m_TxtTitle);
        Loc::SetParameterValueString(title, std::string(Constant::Configs::GetChineseNum(index + 1)));
        // Languages without those numerals count the desks in digits.
        Loc::SetParameterValueInt(title, index + 1);
    }
    // Comes last because it compares the coins with the m_Cost set above.
    UpdateUpgradeButtonState();
}

// Needs m_UpgradeInfo to be set. A null next level means the top is reached: the maximum panel
// replaces the button and the detail is hidden, except for reception, whose detail shows the
// current value and not a step.
void UpgradeItem::ShowDetail() {
    const std::shared_ptr<const IUpgradeInfo> next = m_UpgradeInfo->GetNextUpgradeInfo();
    const float para = m_UpgradeInfo->Para();
    const bool reception = m_UpgradeType == UpgradeType::Reception;
    m_BtnUpgrade->SetActive(next != nullptr);
    SetActiveIf(m_PanelMaxLevel, next == nullptr);
    SetActiveIf(m_TxtDetail, next != nullptr || reception);
    if (m_TxtDetail && (next != nullptr || reception)) {
        Engine::Text& detail = UpgradeText(m_TxtDetail);
        Loc::SetTerm(detail, m_UpgradeUIInfo->Attribute());
        // The size of the change without its sign, so a Para that falls from 2.5 to 2 gives 0.5,
        // just as a rise would.
        const double step = next != nullptr ? std::abs(static_cast<double>(next->Para()) - para) : 0;
        // Reception passes its current value and recruiting the step rounded to a whole number,
        // where halves go to the even neighbour in the default rounding mode (2.5 becomes 2). An
        // arena attribute passes the step unrounded, while the Count row sets no parameter.
        if (reception) Loc::SetParameterValueFloat(detail, CalReceptionDuration(*m_UpgradeInfo));
        else if (m_UpgradeType == UpgradeType::Recruit) Loc::SetParameterValue(detail, Loc::kInt, LocalizationExtensions::FormatFloatValue(std::nearbyint(step)));
        else if (m_UpgradeInfo->Attribute() != ArenaAttribute::Count) Loc::SetParameterValue(detail, Loc::kFloat, LocalizationExtensions::FormatFloatValue(step));
    }
    if (next != nullptr && ShowShowCondition()) {
        SetActiveIf(m_TxtRequire, true);
        // The static_cast is valid because ShowShowCondition returns true only after its own
        // dynamic_cast of this same object to DRArena succeeded.
        if (m_TxtRequire) Loc::SetParameterValueInt(UpgradeText(m_TxtRequire), static_cast<const DRArena&>(*m_UpgradeInfo).Condition());
    }
}

void UpgradeItem::OnBind(int index) {
    // Sent at once: the list shows the row in this frame, filled.
    GameEntry::Event().FireNow(ReceptionDataSourceEventArgs::Fill(*this, index));
}

// True means the purchase is blocked. With a Condition of 10, an income level of 9 gives true and
// 10 gives false; an arena or income entry that isn't found counts as level 0.
bool UpgradeItem::ShowShowCondition() const {
    if (m_UpgradeInfo == nullptr || m_UpgradeType != UpgradeType::Arena || m_UpgradeInfo->Attribute() != ArenaAttribute::Count) return false;
    const auto* row = dynamic_cast<const DRArena*>(m_UpgradeInfo.get());
    const IGameController* controller = IGameController::Instance();
    if (row == nullptr || controller == nullptr) return false;
    const ArenaInfo* arena = controller->School().GetArena(m_Index);
    const AttributeInfo* income = arena != nullptr ? arena->GetAttributeInfo(ArenaAttribute::TeachingIncome) : nullptr;
    return (income != nullptr ? income->Level : 0) < row->Condition();
}

void UpgradeItem::UpdateUpgradeButtonState() {
    // Nothing to price before the first OnShow, and a balance change may arrive by then.
    if (m_UpgradeUIInfo == nullptr) return;
    const IGameController* controller = IGameController::Instance();
    EnableButton(!ShowShowCondition() && controller != nullptr && controller->Coins() >= m_Cost);
}

bool UpgradeItem::CanUpgrade() const {
    return m_BtnUpgrade->ActiveInHierarchy() && m_BtnUpgrade->GetComponent<Engine::Button>()->Interactable() && m_LpbUpgrade->Interactable;
}

// The Button and the LongPressButton each have their own flag, and CanUpgrade wants both, so they
// must change together.
void UpgradeItem::EnableButton(bool value) {
    m_BtnUpgrade->GetComponent<Engine::Button>()->SetInteractable(value);
    m_LpbUpgrade->Interactable = value;
    if (value) {
        m_ImgUpgrade->SetSprite(m_OriginalUpgradeSprite);
        return;
    }
    // The grey look arrives with the atlas; a row enabled by then keeps its own.
    UISprites::Load(*m_BtnUpgrade.Get(), UISprites::UIAtlas, "U_ButtonGrey", [this](Engine::Node&, std::shared_ptr<const Engine::Sprite> sprite) {
        if (!m_LpbUpgrade->Interactable) m_ImgUpgrade->SetSprite(std::move(sprite));
    });
}

// Reception uses the same null test as OnShow to choose between hiring a desk and upgrading it.
// Recruiting passes no index, as its row has none.
SchoolCommand UpgradeItem::Command() const {
    switch (m_UpgradeType) {
    case UpgradeType::Recruit: return SchoolCommand::Recruit();
    case UpgradeType::Reception: return m_UpgradeInfo == nullptr ? SchoolCommand::Hire(m_Index) : SchoolCommand::UpgradeDesk(m_Index);
    case UpgradeType::Arena: break;
    }
    return SchoolCommand::Upgrade(m_Index, m_UpgradeInfo != nullptr ? m_UpgradeInfo->Attribute() : -1);
}

// Reached from a long press and also from a tap on the disabled button, so it can't assume the
// coins suffice; Execute decides that.
void UpgradeItem::OnBtnUpgradeClicked() {
    if (m_UpgradeUIInfo == nullptr || !m_BtnUpgrade->ActiveInHierarchy()) return;
    IGameController* controller = IGameController::Instance();
    if (controller == nullptr || ShowShowCondition()) return;
    // Null information can only mean the hire row here, because OnShow hides the button of other
    // rows without it and a hidden button has already returned above.
    const bool hiring = m_UpgradeInfo == nullptr;
    const CommandResult result = controller->Execute(Command());
    if (result != CommandResult::Done) {
        // Only a lack of coins is shown to the player. Other refusals just bring the button's
        // state up to date.
        if (result == CommandResult::TooExpensive) RefusalFeedback::NotEnoughCoins(*m_BtnUpgrade.Get(), m_Cost);
        UpdateUpgradeButtonState();
        return;
    }
    if (hiring) {
        SoundExtension::PlaySound(Constant::Sound::UnlockRole);
    } else {
        SoundExtension::PlaySound(Constant::Sound::LevelUp);
        if (auto* particle = m_ParticleLevelUp ? m_ParticleLevelUp->GetComponent<Engine::ParticleSystem>() : nullptr) {
            // Stopping and clearing first makes the effect start over when a held button buys
            // again while it is still playing.
            particle->Stop();
            particle->Clear();
            particle->Play();
        }
    }
    // The row moves on to what was bought before the next repeat of a held
    // button, which then buys the level after it (or nothing).
    std::shared_ptr<const IUpgradeInfo> now =
        hiring ? FindUpgradeRow<DRReception>([index = m_Index](const DRReception& r) { return r.Index() == index && r.Level() == 1; })
               : m_UpgradeInfo->GetNextUpgradeInfo();
    // m_UpgradeInfo is still the level before the purchase, so its next one is what was bought:
    // from level 3 the row moves to level 4. A new desk starts at its level 1 entry. If no entry
    // is found, the button is hidden so that the stale row can't buy again.
    if (now == nullptr) {
        Engine::Log::Error("No upgrade row after level {0} of the {1} row {2}.", hiring ? 0 : m_UpgradeInfo->Level(),
                           static_cast<int>(m_UpgradeType), m_Index);
        m_BtnUpgrade->SetActive(false);
        return;
    }
    OnShow(m_Index, m_UpgradeType, std::move(now), *m_UpgradeUIInfo);
}

// The watch is held only between OnEnable and OnDisable. Changes missed in between are picked up
// by the next balance change or OnShow.
void UpgradeItem::OnEnable() {
    m_BalanceWatch = BalanceWatch::Start(GameEntry::Event(), [this] { UpdateUpgradeButtonState(); });
}

void UpgradeItem::OnDisable() { m_BalanceWatch.Reset(); }

float UpgradeItem::CalReceptionDuration(const IUpgradeInfo& info) { return info.Para(); }

}  // namespace Korvath
