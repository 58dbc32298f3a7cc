// The pop-up of one built arena (opened with UpgradeFormData of type Arena): the
// kind's name, text and icon, its figures (facilities, training time, income per
// trainee), one upgrade row per attribute of the kind, and the treasure track.
//
// The track follows the teaching-income level towards the next milestone. When a
// milestone is reached the unlock panel opens and the treasure moves onto it;
// tapping it claims the milestone's decoration, saved with the school in one
// write, and confirming the panel moves on to the next milestone. What the track
// shows is derived from the saved school each time (ArenaTreasureTrack), so a
// treasure is offered until it is claimed and never after. A treasure still
// ahead wears a price tag: a tap on either buys every income level up to it in
// one purchase.
#pragma once

#include "framework/event/EventSubscription.h"

#include "game/session/ArenaTreasureTrack.h"
#include "game/session/BalanceWatch.h"
#include "game/session/UpgradeFormData.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/ui/BaseAnimateForm.h"

#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace Korvath::Engine { class TweenAnimation; }
namespace Korvath::Framework { class GameEventArgs; }

namespace Korvath {

class DRBuild;
class IUpgradeInfo;
class UpgradeItem;

class ArenaUpgradeForm final : public BaseAnimateForm {
public:
    // Fields (node paths): btnClose, itemContainer, imgArenaIcon, txtTitle,
    // txtArenaDesc, imgProgress, txtLevel, txtIncome, txtFacilityCount, txtTime,
    // txtIncomeUpgrade, btnTreasure, panelUnlock, btnComfirm, txtArena, imgIcon,
    // txtDesc, txtDesc2, btnMilestone (over the treasure, with Tag and TxtCoin children).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

    [[nodiscard]] int Index() const { return m_Data ? m_Data->Index() : -1; }
    [[nodiscard]] bool ShowCompleted() const { return m_ShowCompleted; }
    [[nodiscard]] const std::vector<UpgradeItem*>& Items() const { return m_Items; }
    [[nodiscard]] const ArenaTreasureTrack& Track() const { return m_Track; }
    // The treasure waits on the open panel for a tap.
    [[nodiscard]] bool TreasureClaimable() const;

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    [[nodiscard]] const ArenaInfo* Arena() const;
    void UpdateIncome();
    void ShowTrackProgress();
    void UpdatePanelUnlock(const DRDecorate& decorate);
    void UpdateUI(bool changeBuild);
    void UpdateAttribute(const IUpgradeInfo& info);
    void OnItemUpgraded(const UpgradeEventArgs& upgraded);
    void OnBtnTreasureClicked();
    // The price tag under a treasure still ahead: shown while the command is on
    // offer, pressable while the coins cover it.
    void UpdateMilestoneButton();
    void OnBtnMilestoneClicked();
    void OnBtnConfirmClicked();
    Engine::Routine LoadItemsCor();
    Engine::Routine PlayAnimationTreasureCor();
    Engine::Routine PlayAnimationTreasureVanishCor();
    void SetTreasureInteractable(bool value);

    Engine::NodeHandle m_ItemContainer, m_ImgArenaIcon, m_TxtTitle, m_TxtArenaDesc, m_ImgProgress, m_TxtLevel, m_TxtIncome,
        m_TxtFacilityCount, m_TxtTime, m_TxtIncomeUpgrade, m_BtnTreasure, m_PanelUnlock, m_BtnComfirm, m_TxtArena, m_ImgIcon,
        m_TxtDesc, m_TxtDesc2, m_TxtTapHint, m_BtnMilestone;
    BalanceWatch m_BalanceWatch;
    std::optional<UpgradeFormData> m_Data;
    const DRBuild* m_Build = nullptr;
    ArenaTreasureTrack m_Track;
    std::vector<UpgradeItem*> m_Items;  // children of the container, gone with the form's tree
    bool m_ShowCompleted = false;
    // The reveal runs from a reached milestone until the panel is confirmed; the
    // track is not redrawn under it.
    bool m_Revealing = false;
    float m_BaseNum = 1.03f;
    Engine::Vector2 m_OriginalTreasurePos;
    Engine::TweenAnimation* m_AnimationIconScale = nullptr;
    Engine::TweenAnimation* m_AnimationIconShrink = nullptr;
    Engine::TweenAnimation* m_AnimationTreasureMove = nullptr;
    Engine::TweenAnimation* m_AnimationTreasureVanish = nullptr;
    Framework::EventSubscription m_UpgradeSubscription;
};

}  // namespace Korvath
