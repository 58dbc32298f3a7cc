/*
 * Runs the upgrade screen of one arena: a header, a list of upgrade rows and a treasure track that
 * leads to decorations. OnOpen finds the arena's build row, UpdateIncome works out m_Track and
 * shows it, and LoadItemsCor fills the rows through UpdateUI. Upgrades come back as events to
 * OnItemUpgraded, which refreshes both parts. A reached milestone starts a reveal that spans
 * several routines and button clicks; m_Revealing keeps other updates off the track until the
 * player confirms. OnClose stops the routines and undoes whatever a reveal left half done.
 */
#include "game/ui/ArenaUpgradeForm.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "game/data/DRArena.h"
#include "game/data/DRBuild.h"
#include "game/data/DRDecorate.h"
#include "game/data/DRIncome.h"
#include "game/data/DRUI.h"
#include "game/data/UpgradeRowLookup.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/SoundExtension.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/IncomeUpgradeInfo.h"
#include "game/data/SchoolParameters.h"
#include "game/session/IGameController.h"
#include "game/util/TemplateFields.h"
#include "game/ui/UISprites.h"
#include "game/ui/UpgradeItem.h"
#include "game/ui/UpgradeItemTemplate.h"
#include "game/util/LocalizationExtensions.h"
#include "game/util/Utilities.h"

#include <algorithm>
#include <cmath>

namespace Korvath {
namespace {

namespace Loc = LocalizationExtensions;

// Gives null for an unbound node as well as for one without a Text, so the term and parameter
// helpers below skip labels the template does not have.
Engine::Text* ArenaFormText(const Engine::NodeHandle& node) { return node ? node->GetComponent<Engine::Text>() : nullptr; }

void SetArenaFormTerm(const Engine::NodeHandle& node, std::string_view term) {
    if (Engine::Text* text = ArenaFormText(node)) Loc::SetTerm(*text, term);
}

void SetArenaFormParameter(const Engine::NodeHandle& node, std::string_view name, std::string value) {
    if (Engine::Text* text = ArenaFormText(node)) Loc::SetParameterValue(*text, name, std::move(value));
}

void SetArenaFormActive(const Engine::NodeHandle& node, bool active) {
    if (node) node->SetActive(active);
}

// The sprite may arrive after this returns, so the callback works on the node it is handed and not
// on a captured handle. SetNativeSize comes after SetSprite because it takes its size from the
// sprite.
void LoadNativeSizeImage(const Engine::NodeHandle& node, const std::string& atlas, const std::string& sprite) {
    if (!node) return;
    UISprites::Load(*node.Get(), atlas, sprite, [](Engine::Node& n, std::shared_ptr<const Engine::Sprite> loaded) {
        if (auto* image = n.GetComponent<Engine::Image>()) {
            image->SetSprite(std::move(loaded));
            image->SetNativeSize();
        }
    });
}

void RewindAllTweens(const Engine::NodeHandle& node) {
    if (!node) return;
    for (Engine::TweenAnimation* tween : Engine::TweenAnimation::AllOn(*node.Get())) tween->Rewind();
}

// The UI rows of an arena kind. A table with rows per kind (SubType = kind × 100
// + attribute) lists all three kinds; a table of plain attribute rows serves every kind.
std::vector<const DRUI*> ArenaUIRows(ArenaType type) {
    const auto* table = GameEntry::DataTable().GetDataTable<DRUI>();
    if (table == nullptr) return {};
    std::vector<const DRUI*> rows = table->GetDataRows([](const DRUI& r) { return r.Type() == UpgradeType::Arena; });
    const bool perKind = std::any_of(rows.begin(), rows.end(), [](const DRUI* r) { return r->SubType() >= 100; });
    // SubType 203 gives 203 / 100 = 2 and stays only for the kind with value 2. A plain row such
    // as 3 would give 0, which is why a table without per-kind rows skips this filter.
    if (perKind) std::erase_if(rows, [type](const DRUI* r) { return r->SubType() / 100 != static_cast<int>(type); });
    return rows;
}

}  // namespace

// The keys must match the template's field names letter for letter. Each bound handle can still be
// empty, and the rest of the form checks for that before using a node.
void ArenaUpgradeForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    BaseAnimateForm::Read(fields, context);
    const std::pair<const char*, Engine::NodeHandle*> bindings[] = {
        {"itemContainer", &m_ItemContainer}, {"imgArenaIcon", &m_ImgArenaIcon},   {"txtTitle", &m_TxtTitle},
        {"txtArenaDesc", &m_TxtArenaDesc},   {"imgProgress", &m_ImgProgress},     {"txtLevel", &m_TxtLevel},
        {"txtIncome", &m_TxtIncome},         {"txtFacilityCount", &m_TxtFacilityCount}, {"txtTime", &m_TxtTime},
        {"txtIncomeUpgrade", &m_TxtIncomeUpgrade}, {"btnTreasure", &m_BtnTreasure}, {"panelUnlock", &m_PanelUnlock},
        {"btnComfirm", &m_BtnComfirm},       {"txtArena", &m_TxtArena},           {"imgIcon", &m_ImgIcon},
        {"txtDesc", &m_TxtDesc},             {"txtDesc2", &m_TxtDesc2},           {"txtTapHint", &m_TxtTapHint},
        {"btnMilestone", &m_BtnMilestone},
    };
    for (const auto& [key, handle] : bindings) TemplateFields::BindNode(fields, context, key, *handle);
}

void ArenaUpgradeForm::OnInit(const std::any& userData) {
    BaseAnimateForm::OnInit(userData);
    if (m_ImgIcon) {
        // Tweens are looked up by their authored names. One that is not found stays null, and the
        // reveal then skips that part of the animation.
        m_AnimationIconScale = Engine::TweenAnimation::Find(*m_ImgIcon.Get(), "Scale");
        m_AnimationIconShrink = Engine::TweenAnimation::Find(*m_ImgIcon.Get(), "Shink");
    }
    if (m_BtnTreasure) {
        m_AnimationTreasureMove = Engine::TweenAnimation::Find(*m_BtnTreasure.Get(), "Move");
        m_AnimationTreasureVanish = Engine::TweenAnimation::Find(*m_BtnTreasure.Get(), "Vanish");
        if (auto* rect = m_BtnTreasure->GetComponent<Engine::RectTransform>()) m_OriginalTreasurePos = rect->AnchoredPosition();
        if (auto* button = m_BtnTreasure->GetComponent<Engine::Button>()) Hold(button->OnClick().Add([this] { OnBtnTreasureClicked(); }));
    }
    if (auto* button = m_BtnComfirm ? m_BtnComfirm->GetComponent<Engine::Button>() : nullptr)
        Hold(button->OnClick().Add([this] { OnBtnConfirmClicked(); }));
    if (auto* button = m_BtnMilestone ? m_BtnMilestone->GetComponent<Engine::Button>() : nullptr)
        Hold(button->OnClick().Add([this] { OnBtnMilestoneClicked(); }));
    // The member's own value is passed as the fallback, so a missing parameter leaves it as it
    // was. UpdateUI hands it to IncomeUpgradeInfo for the cost of teaching income.
    m_BaseNum = SchoolParameters::Float("Cost_Multiple", m_BaseNum);
    // The terms are set once for the life of the form; later updates only fill in the parameters
    // of these texts.
    SetArenaFormTerm(m_TxtFacilityCount, "UI.ArenaUpgrade.FacilityCount");
    SetArenaFormTerm(m_TxtTime, "UI.ArenaUpgrade.Time");
    SetArenaFormTerm(m_TxtIncome, "UI.ArenaUpgrade.Income");
    SetArenaFormTerm(m_TxtIncomeUpgrade, "UI.ArenaUpgrade.Milestone");
    SetArenaFormTerm(m_TxtDesc2, "UI.ArenaUpgrade.Multiple");
}

void ArenaUpgradeForm::OnOpen(const std::any& userData) {
    BaseAnimateForm::OnOpen(userData);
    // The pointer form of any_cast gives null instead of throwing when the form is opened with
    // other data. m_Data then stays empty, Arena() finds nothing and the screen closes again
    // below.
    const auto* data = std::any_cast<UpgradeFormData>(&userData);
    m_Data = data != nullptr ? std::optional(*data) : std::nullopt;
    m_UpgradeSubscription = GameEntry::Event().Subscribe<UpgradeEventArgs>([this](const UpgradeEventArgs& e) { OnItemUpgraded(e); });
    const ArenaInfo* arena = Arena();
    const auto* builds = GameEntry::DataTable().GetDataTable<DRBuild>();
    m_Build = arena != nullptr && builds != nullptr ? builds->GetDataRow([type = arena->Type](const DRBuild& b) { return b.Type() == type; }) : nullptr;
    if (m_Build == nullptr) {
        Engine::Log::Error("Arena upgrade screen: no built arena at index {0}.", Index());
        AnimateClose();
        return;
    }
    // Keeps the milestone button in step with the coins while the screen is open. The callback
    // captures this, so OnClose has to reset the watch.
    m_BalanceWatch = BalanceWatch::Start(GameEntry::Event(), [this] { UpdateMilestoneButton(); });
    // Must follow the check on m_Build, because UpdatePanelUnlock dereferences it. A reveal
    // started from here waits for the opening animation by itself, so it may start before
    // AnimateOpen.
    UpdateIncome();
    StartRoutine(LoadItemsCor());
    AnimateOpen();
}

// Looked up afresh on every call instead of being stored, so the form always reads the session's
// present school. Null without a controller, without open data or without an arena at that index.
const ArenaInfo* ArenaUpgradeForm::Arena() const {
    const IGameController* controller = IGameController::Instance();
    return controller != nullptr && m_Data ? controller->School().GetArena(m_Data->Index()) : nullptr;
}

// Being visible is not enough: while the milestone is still ahead the chest is shown but not
// interactable. Only the reveal switches it on, once its move has finished.
bool ArenaUpgradeForm::TreasureClaimable() const {
    const auto* button = m_BtnTreasure ? m_BtnTreasure->GetComponent<Engine::Button>() : nullptr;
    return button != nullptr && m_BtnTreasure->ActiveInHierarchy() && button->IsInteractable();
}

void ArenaUpgradeForm::SetTreasureInteractable(bool value) {
    if (auto* button = m_BtnTreasure ? m_BtnTreasure->GetComponent<Engine::Button>() : nullptr) button->SetInteractable(value);
}

Engine::Routine ArenaUpgradeForm::LoadItemsCor() {
    // Rows are made from this template, so it has to be loaded before UpdateUI runs. Later
    // openings reuse the rows in m_Items and skip the load.
    if (m_Items.empty()) co_await UpgradeItemTemplate::Load();
    UpdateUI(true);
    co_await WaitForAnimationOpenCompleted();
    m_ShowCompleted = true;
}

// Recomputes the track and resets the panel and chest before showing the new state. It must not
// run during a reveal: hiding the panel here would end the wait in PlayAnimationTreasureCor as if
// the player had confirmed.
void ArenaUpgradeForm::UpdateIncome() {
    const ArenaInfo* arena = Arena();
    m_Track = arena != nullptr ? ArenaTreasureTrack::Of(*arena) : ArenaTreasureTrack{};
    SetArenaFormActive(m_PanelUnlock, false);
    SetTreasureInteractable(false);
    if (m_Track.multiple > 0) SetArenaFormParameter(m_TxtDesc2, Loc::kInt, std::to_string(m_Track.multiple));
    SetArenaFormActive(m_TxtDesc2, m_Track.multiple > 0);
    // Needs the new m_Track, since the button is offered only in the Ahead state.
    UpdateMilestoneButton();
    switch (m_Track.state) {
    case ArenaTreasureTrack::State::AllPassed:
        SetArenaFormActive(m_TxtIncomeUpgrade, false);
        SetArenaFormActive(m_BtnTreasure, false);
        ShowTrackProgress();
        return;
    // This state requires a decoration row, which is dereferenced here without a check. The
    // progress bar and the texts are left to the routine, which changes them once the opening
    // animation is over.
    case ArenaTreasureTrack::State::Reached:
        SetArenaFormActive(m_BtnTreasure, true);
        UpdatePanelUnlock(*m_Track.decorate);
        StartRoutine(PlayAnimationTreasureCor());
        return;
    case ArenaTreasureTrack::State::Ahead:
        SetArenaFormActive(m_TxtIncomeUpgrade, true);
        SetArenaFormParameter(m_TxtIncomeUpgrade, Loc::kInt, std::to_string(m_Track.target));
        ShowTrackProgress();
        // A milestone without a decoration has no treasure to show.
        SetArenaFormActive(m_BtnTreasure, m_Track.decorate != nullptr);
        if (m_Track.decorate != nullptr) UpdatePanelUnlock(*m_Track.decorate);
        return;
    }
}

// Shows the button only when there is a quote for the jump to the next milestone. While a treasure
// waits to be claimed or is being revealed no quote is asked for, so the button is hidden.
void ArenaUpgradeForm::UpdateMilestoneButton() {
    if (!m_BtnMilestone) return;
    const IGameController* controller = IGameController::Instance();
    const std::optional<CommandQuote> quote = controller != nullptr && m_Data && m_Track.state == ArenaTreasureTrack::State::Ahead && !m_Revealing
                                                  ? SchoolCommands::Quote(controller->School(), SchoolCommand::UpgradeToMilestone(m_Data->Index()))
                                                  : std::nullopt;
    m_BtnMilestone->SetActive(quote.has_value());
    if (!quote) return;
    if (Engine::Node* tag = m_BtnMilestone->Find("TxtCoin"))
        if (auto* text = tag->GetComponent<Engine::Text>()) text->SetText(Loc::FormatFloatValue(quote->price));
    // The controller needs no check here, because a quote exists only if there was one.
    const bool affordable = controller->Coins() >= quote->price;
    if (auto* button = m_BtnMilestone->GetComponent<Engine::Button>()) button->SetInteractable(affordable);
    // Grey while the coins fall short, as the rows' buttons are; a load that arrives late yields to the state since.
    Engine::Node* tag = m_BtnMilestone->Find("Tag");
    if (tag == nullptr) return;
    UISprites::Load(*tag, UISprites::UIAtlas, affordable ? "U_Button" : "U_ButtonGrey",
                    [affordable, button = m_BtnMilestone](Engine::Node& n, std::shared_ptr<const Engine::Sprite> sprite) {
                        // If the coins pass the price while the grey sprite is loading, the button
                        // is interactable but affordable was captured as false, so the grey sprite
                        // is dropped. It is also dropped when the button itself is gone.
                        const auto* shown = button ? button->GetComponent<Engine::Button>() : nullptr;
                        if (auto* image = n.GetComponent<Engine::Image>(); image != nullptr && shown != nullptr && shown->Interactable() == affordable)
                            image->SetSprite(std::move(sprite));
                    });
}

void ArenaUpgradeForm::OnBtnMilestoneClicked() {
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    IGameController* controller = IGameController::Instance();
    if (controller == nullptr || !m_Data) return;
    // Announced as an income upgrade: the track and the rows follow as after any level.
    (void)controller->Execute(SchoolCommand::UpgradeToMilestone(m_Data->Index()));
}

void ArenaUpgradeForm::ShowTrackProgress() {
    if (auto* image = m_ImgProgress ? m_ImgProgress->GetComponent<Engine::Image>() : nullptr) image->SetFillAmount(m_Track.fill);
    // Outside the Ahead state the target stands in for the level, so a level of 57 against a
    // target of 50 reads 50/50, not 57/50.
    const int level = m_Track.state == ArenaTreasureTrack::State::Ahead ? m_Track.level : m_Track.target;
    if (Engine::Text* text = ArenaFormText(m_TxtLevel)) text->SetText(Utilities::Text::Format("{0}/{1}", level, m_Track.target));
}

// Prepares the reveal's panel ahead of time, also while the milestone is still ahead and the panel
// stays hidden. Needs a valid m_Build.
void ArenaUpgradeForm::UpdatePanelUnlock(const DRDecorate& decorate) {
    SetArenaFormTerm(m_TxtArena, m_Build->Name());
    SetArenaFormTerm(m_TxtDesc, decorate.Des());
    LoadNativeSizeImage(m_ImgIcon, decorate.AtlasName(), decorate.Icon());
    // The icon first goes to twice its final size and then shrinks to it: with a decoration scale
    // of 0.8, Scale ends at 1.6 and the shrink at 0.8.
    if (m_AnimationIconScale != nullptr) m_AnimationIconScale->ChangeEndValue(decorate.Scale() * 2.0f);
    if (m_AnimationIconShrink != nullptr) m_AnimationIconShrink->ChangeEndValue(decorate.Scale());
}

// Opening passes true to set the header's title, description and icons too. After an upgrade false
// is enough, since only levels and their values have changed.
void ArenaUpgradeForm::UpdateUI(bool changeBuild) {
    const ArenaInfo* arena = Arena();
    if (m_Build == nullptr || arena == nullptr) return;
    if (changeBuild) {
        SetArenaFormTerm(m_TxtTitle, m_Build->Name());
        SetArenaFormTerm(m_TxtArenaDesc, m_Build->Desc());
        LoadNativeSizeImage(m_ImgArenaIcon, UISprites::UIAtlas, m_Build->Icon());
        // The header's facility line wears the icon of this kind's places row.
        for (const DRUI* ui : ArenaUIRows(m_Build->Type()))
            if (ui->SubType() % 100 == ArenaAttribute::Count)
                if (Engine::Node* icon = GetNode().Find("Frame/Header/TxtFacilityCountRow/Icon"))
                    UISprites::Load(*icon, UISprites::UIAtlas, ui->Icon(), [](Engine::Node& n, std::shared_ptr<const Engine::Sprite> loaded) {
                        // At the line's size, as authored.
                        if (auto* image = n.GetComponent<Engine::Image>()) image->SetSprite(std::move(loaded));
                    });
    }
    // Counts the rows filled so far. It can fall behind the loop, as a table row without upgrade
    // data is skipped, and the items before it are the ones in use.
    std::size_t shown = 0;
    for (const DRUI* ui : ArenaUIRows(m_Build->Type())) {
        // The remainder gives the attribute in both table layouts: 203 and 3 both yield 3.
        const int attribute = ui->SubType() % 100;
        const AttributeInfo* record = arena->GetAttributeInfo(attribute);
        // An attribute with no record in the save counts as level 1.
        const int level = record != nullptr ? record->Level : 1;
        std::shared_ptr<const IUpgradeInfo> info;
        // Teaching income is calculated from the build's base cost and the level, so it needs no
        // table row per level. Every other attribute needs a DRArena row for exactly this build,
        // attribute and level.
        if (attribute == ArenaAttribute::TeachingIncome) {
            info = std::make_shared<IncomeUpgradeInfo>(m_Build->Type(), attribute, m_Build->BaseCost(), level, m_BaseNum);
        } else {
            info = FindUpgradeRow<DRArena>([&](const DRArena& r) {
                return r.BuildId() == m_Build->Id() && r.Attribute() == attribute && r.Level() == level;
            });
        }
        if (info == nullptr) {
            Engine::Log::Error("Arena upgrade screen: no Arena row for build {0}, attribute {1}, level {2}.", m_Build->Id(), attribute, level);
            continue;
        }
        // Items are reused in order and a new one is made only when all are taken. Since shown
        // grows by one at a time, adding a single item is always enough to make the index below
        // valid.
        if (shown == m_Items.size()) {
            std::unique_ptr<Engine::Node> row = UpgradeItemTemplate::Create();
            if (row == nullptr) return;
            Engine::Node& added = (m_ItemContainer ? *m_ItemContainer.Get() : GetNode()).AddChild(std::move(row));
            if (auto* rect = added.GetComponent<Engine::RectTransform>()) rect->RefreshLayout();
            // The container's node tree owns the row; m_Items only keeps a pointer to its
            // component.
            m_Items.push_back(added.GetComponent<UpgradeItem>());
        }
        m_Items[shown]->GetNode().SetActive(true);
        m_Items[shown]->OnShow(m_Data->Index(), UpgradeType::Arena, info, *ui);
        ++shown;
        UpdateAttribute(*info);
    }
    // Hides items left over from an earlier opening that had more rows to show.
    for (std::size_t i = shown; i < m_Items.size(); ++i) m_Items[i]->GetNode().SetActive(false);
}

void ArenaUpgradeForm::UpdateAttribute(const IUpgradeInfo& info) {
    switch (info.Attribute()) {
    // nearbyint follows the current rounding mode, by default halves to even, so 2.5 shows as 2
    // and 3.5 as 4.
    case ArenaAttribute::Count:
        // The arenas round the facility count the same way when they build.
        SetArenaFormParameter(m_TxtFacilityCount, "Int1", std::to_string(static_cast<int>(std::nearbyint(info.Para()))));
        SetArenaFormParameter(m_TxtFacilityCount, "Int2", std::to_string(m_Build->Facility()));
        break;
    case ArenaAttribute::TeachingSpeed:
        SetArenaFormParameter(m_TxtTime, Loc::kFloat, Loc::FormatGrouped(info.Para()));
        break;
    case ArenaAttribute::TeachingIncome:
        SetArenaFormParameter(m_TxtIncome, Loc::kFloat, LocalizationExtensions::FormatFloatValue(info.Para()));
        break;
    default:
        break;
    }
}

// Ignores upgrades of other arenas and of other kinds, whose index could be the same number. The
// rows are refreshed for any attribute, but only teaching income moves the treasure track.
void ArenaUpgradeForm::OnItemUpgraded(const UpgradeEventArgs& upgraded) {
    if (!m_Data || upgraded.Index != m_Data->Index() || upgraded.UpgradeType != UpgradeType::Arena) return;
    // A reveal under way picks up the new level when its panel is confirmed.
    if (upgraded.Attribute == ArenaAttribute::TeachingIncome && !m_Revealing) UpdateIncome();
    UpdateUI(false);
}

Engine::Routine ArenaUpgradeForm::PlayAnimationTreasureCor() {
    // Set before the first wait, so that an income upgrade bought while the screen is still
    // opening does not restart the track under this routine.
    m_Revealing = true;
    co_await WaitForAnimationOpenCompleted();
    ShowTrackProgress();
    SetArenaFormActive(m_TxtIncomeUpgrade, false);
    SetArenaFormActive(m_BtnComfirm, false);
    SetArenaFormActive(m_PanelUnlock, true);
    if (m_AnimationTreasureMove != nullptr) {
        m_AnimationTreasureMove->Restart();
        co_await m_AnimationTreasureMove->WaitForCompletion();
    }
    // Only now may the chest be tapped; earlier, a tap could start the vanish while the move was
    // still running.
    SetTreasureInteractable(true);
    // Until the tap, the panel's only way on is the chest: it says so.
    SetArenaFormActive(m_TxtTapHint, true);
    // Hiding the panel is the signal to go on, and OnBtnConfirmClicked gives it. A missing panel
    // ends the wait too, so the routine cannot hang on it.
    auto panelClosed = Engine::WaitUntil([this] { return !m_PanelUnlock || !m_PanelUnlock->ActiveSelf(); });
    co_await std::move(panelClosed);
    // The vanish routine set this start to the icon's enlarged scale. Zero replaces it before the
    // rewinds, so rewinding this tween does not bring the large icon back.
    if (m_AnimationIconShrink != nullptr) m_AnimationIconShrink->ChangeStartValue(Engine::Vector3(0, 0, 0));
    RewindAllTweens(m_BtnTreasure);
    RewindAllTweens(m_PanelUnlock);
    if (auto* rect = m_BtnTreasure ? m_BtnTreasure->GetComponent<Engine::RectTransform>() : nullptr) rect->SetAnchoredPosition(m_OriginalTreasurePos);
    // Has to be cleared before UpdateIncome, or the milestone button would stay hidden. That call
    // also takes in levels bought during the reveal, and starts another reveal if the next
    // milestone has been reached as well.
    m_Revealing = false;
    UpdateIncome();
}

void ArenaUpgradeForm::OnBtnTreasureClicked() {
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    if (!TreasureClaimable() || m_Track.state != ArenaTreasureTrack::State::Reached) return;
    // Switched off before the command goes out, so a second tap during the vanish fails
    // TreasureClaimable and sends no second claim.
    SetTreasureInteractable(false);
    SetArenaFormActive(m_TxtTapHint, false);
    // A claim is a command for nothing: the decoration is saved with the school
    // in one write, or not at all, and the arena hears of it once.
    if (IGameController* controller = IGameController::Instance())
        (void)controller->Execute(SchoolCommand::Claim(m_Data->Index(), SerialId()));
    StartRoutine(PlayAnimationTreasureVanishCor());
}

Engine::Routine ArenaUpgradeForm::PlayAnimationTreasureVanishCor() {
    if (m_AnimationTreasureVanish != nullptr) m_AnimationTreasureVanish->Restart();
    // The template chains "Scale" to the vanish.
    if (m_AnimationIconScale != nullptr) co_await m_AnimationIconScale->WaitForCompletion();
    if (m_AnimationIconShrink != nullptr && m_ImgIcon) {
        // Starting from the scale the icon has now lets the shrink follow on without a jump.
        m_AnimationIconShrink->ChangeStartValue(m_ImgIcon->LocalScale());
        m_AnimationIconShrink->Restart();
        co_await m_AnimationIconShrink->WaitForCompletion();
    }
    // The confirm button appears last, so the player cannot close the panel from it while the icon
    // is still moving.
    SetArenaFormActive(m_BtnComfirm, true);
}

// Only hides the panel. PlayAnimationTreasureCor is waiting for that and does the clean-up and the
// update of the track.
void ArenaUpgradeForm::OnBtnConfirmClicked() {
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    SetArenaFormActive(m_PanelUnlock, false);
}

void ArenaUpgradeForm::OnClose(bool isShutdown, const std::any& userData) {
    BaseAnimateForm::OnClose(isShutdown, userData);
    m_UpgradeSubscription.Reset();
    m_BalanceWatch.Reset();
    // A stopped reveal never reaches its own clean-up, so the steps below repeat it. Stopping
    // comes first, so no routine can move the nodes again after they are reset.
    StopAllRoutines();
    // A reveal cut short by closing starts again at the next opening while its
    // treasure is unclaimed.
    m_Revealing = false;
    SetArenaFormActive(m_TxtTapHint, false);
    RewindAllTweens(m_BtnTreasure);
    RewindAllTweens(m_PanelUnlock);
    if (auto* rect = m_BtnTreasure ? m_BtnTreasure->GetComponent<Engine::RectTransform>() : nullptr) rect->SetAnchoredPosition(m_OriginalTreasurePos);
    // The rows are told to hide but are kept, ready for the next opening to fill again.
    for (UpgradeItem* item : m_Items) item->OnHide();
    m_ShowCompleted = false;
    // With the data gone Arena() returns null, so a late UpdateUI does nothing until the form is
    // opened again.
    m_Data.reset();
    m_Build = nullptr;
}

}  // namespace Korvath
