/*
 * Runs one opening of the arena shop, from the plot it is handed to a single purchase or town
 * move. OnOpen takes the opening data and the table's rows, then LoadItems asks for the row
 * templates still missing; each one that arrives joins m_Items, and ShowItems fills the list once
 * there are enough rows. Row taps and the town button end in a controller command and share
 * m_Purchased as a latch: set before the command, cleared on refusal, otherwise held until the
 * next opening. OnClose drops the opening's data but keeps the rows.
 */
#include "game/ui/BuildForm.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/template/TemplateManager.h"
#include "game/data/DRBuild.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/SchoolCommands.h"
#include "game/session/Towns.h"
#include "game/ui/BuildItem.h"
#include "game/util/LocalizationExtensions.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"

#include <fmt/format.h>
#include "game/session/IGameController.h"
#include "game/ui/RefusalFeedback.h"
#include "game/session/SoundExtension.h"

namespace Korvath {

void BuildForm::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    BaseAnimateForm::Read(fields, context);
    context.ResolveNode(fields, "scrollView", [this](Engine::Node& node) { m_ScrollView = Engine::NodeHandle(&node); });
    context.ResolveNode(fields, "txtTown", [this](Engine::Node& node) { m_TxtTown = Engine::NodeHandle(&node); });
    context.ResolveNode(fields, "btnTown", [this](Engine::Node& node) {
        m_BtnTown = Engine::NodeHandle(&node);
        if (auto* button = node.GetComponent<Engine::Button>()) Hold(button->OnClick().Add([this] { OnTown(); }));
    });
}

void BuildForm::OnOpen(const std::any& userData) {
    BaseAnimateForm::OnOpen(userData);
    // The pointer form of any_cast gives null instead of throwing when the form is opened with
    // anything else; m_Data then stays empty and OnBuild ignores taps.
    const auto* data = std::any_cast<BuildFormData>(&userData);
    m_Data = data != nullptr ? std::optional(*data) : std::nullopt;
    m_Purchased = false;
    // A purchase leaves the canvas group non-interactable, so each opening has to switch it back
    // on.
    CachedCanvasGroup().SetInteractable(true);
    m_BalanceWatch = BalanceWatch::Start(GameEntry::Event(), [this] { OnBalanceChanged(); });
    if (const auto* table = GameEntry::DataTable().GetDataTable<DRBuild>()) m_Builds = table->GetAllDataRows();
    LoadItems();
    ShowTown();
    AnimateOpen([this] { OnAnimationFrameInUpdate(); });
}

void BuildForm::LoadItems() {
    const std::weak_ptr<int> alive = m_Alive;
    const std::string asset = AssetUtility::GetUIItemAssets(ItemTemplate);
    // m_Requested outlives a closing: with five kinds, the first opening asks for rows 0 to 4 and
    // the next asks for none.
    for (; m_Requested < static_cast<int>(m_Builds.size()); ++m_Requested) {
        GameEntry::Templates().Instantiate(asset, Constant::AssetPriority::UIFormAsset, [this, alive](Framework::TemplateResult result) {
            // The template may arrive after the form is destroyed, so the token is tested before
            // any member is touched.
            if (alive.expired()) return;
            if (!result.Ok()) {
                Engine::Log::Error("Can not load UI item '{0}': {1}", ItemTemplate, result.ErrorText());
                return;
            }
            auto* scroll = m_ScrollView ? m_ScrollView->GetComponent<Engine::ScrollRect>() : nullptr;
            Engine::Node& parent = scroll != nullptr && scroll->Content() != nullptr ? scroll->Content()->GetNode() : GetNode();
            Engine::Node& row = parent.AddChild(std::move(result.root));
            if (auto* rect = row.GetComponent<Engine::RectTransform>()) rect->RefreshLayout();
            auto* item = row.GetComponent<BuildItem>();
            item->OnInit();
            // The index is the row's place in m_Items, taken on arrival. ShowItems gives that
            // place the build of the same index, so the order of arrival does not matter.
            const int index = static_cast<int>(m_Items.size());
            Hold(item->OnBuild().Add([this, index] { OnBuild(index); }));
            // A tap on a greyed button takes the same path, so that the command's refusal can
            // bring up the price feedback.
            Hold(item->OnRefusedBuild().Add([this, index] { OnBuild(index); }));
            m_Items.push_back(item);
            ShowItems();
        });
    }
    // On a reopening with nothing left to request, no callback would come to fill the rows.
    ShowItems();
}

void BuildForm::ShowItems() {
    // A row can arrive after the form has closed, or ahead of the others: with three of four
    // there, nothing is filled yet.
    if (!IsOpen() || m_Items.size() < m_Builds.size()) return;
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        m_Items[i]->GetNode().SetActive(i < m_Builds.size());
        if (i < m_Builds.size()) m_Items[i]->OnShow(*m_Builds[i]);
    }
    m_ShowCompleted = true;
}

void BuildForm::OnBuild(int index) {
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    // One arena per opening: the screen is on its way out after a purchase.
    if (m_Purchased || !m_Data || index >= static_cast<int>(m_Builds.size())) return;
    IGameController* controller = IGameController::Instance();
    if (controller == nullptr) return;
    const SchoolCommand build = SchoolCommand::Build(m_Data->Index(), m_Builds[index]->Type());
    // Quoted before the command runs, because the feedback needs the price if the command is
    // refused. Without a quote the tap ends here, before the latch is set.
    const std::optional<CommandQuote> quote = SchoolCommands::Quote(controller->School(), build);
    if (!quote) return;
    m_Purchased = true;
    CachedCanvasGroup().SetInteractable(false);
    m_Items[index]->UpdateUI();
    // The price and the arena land in the save together, or neither does; the
    // command's own refusal is what the player is told.
    if (const CommandResult result = controller->Execute(build); result != CommandResult::Done) {
        m_Purchased = false;
        CachedCanvasGroup().SetInteractable(true);
        m_Items[index]->UpdateUI();
        if (result == CommandResult::TooExpensive) RefusalFeedback::NotEnoughCoins(m_Items[index]->BtnBuild().GetNode(), quote->price);
        return;
    }
    AnimateClose();
}

void BuildForm::OnBalanceChanged() {
    for (BuildItem* item : m_Items) item->UpdateUI();
    ShowTown();
}

void BuildForm::ShowTown() {
    const IGameController* controller = IGameController::Instance();
    auto* text = m_TxtTown ? m_TxtTown->GetComponent<Engine::Text>() : nullptr;
    if (controller == nullptr || text == nullptr) return;
    namespace Loc = LocalizationExtensions;
    const SchoolInfo& school = controller->School();
    const std::optional<int> next = Towns::NextTown(school);
    // The button stands only when the move is on offer: the line says what it waits for.
    if (m_BtnTown) m_BtnTown->SetActive(next && SchoolCommands::Quote(school, SchoolCommand::NextTown()).has_value());
    if (!next) {
        Loc::SetTerm(*text, "UI.Build.LastTown");
        Loc::SetParameterValue(*text, "Factor", Loc::FormatFloatValue(Towns::IncomeFactor(controller->Reputation())));
        return;
    }
    Loc::SetTerm(*text, "UI.Build.NextTown");
    Loc::SetParameterValue(*text, "Town", GameEntry::Localization().GetText(fmt::format("UI.Town.{0}", *next)));
    Loc::SetParameterValue(*text, "Goal", Loc::FormatFloatValue(Towns::GoalOf(school)));
    Loc::SetParameterValue(*text, "Income", Loc::FormatFloatValue(Towns::CoinsPerMinute(school)));
    // The factor is shown as it would stand after the move: with 10 reputation held and 5 earned
    // here, it is the factor for 15.
    const double reputation = controller->Reputation() + Towns::ReputationEarned(school);
    Loc::SetParameterValue(*text, "Factor", Loc::FormatFloatValue(Towns::IncomeFactor(reputation)));
}

void BuildForm::OnTown() {
    SoundExtension::PlaySound(Constant::Sound::ButtonTap);
    IGameController* controller = IGameController::Instance();
    if (m_Purchased || controller == nullptr) return;
    m_Purchased = true;
    CachedCanvasGroup().SetInteractable(false);
    if (controller->Execute(SchoolCommand::NextTown()) != CommandResult::Done) {
        m_Purchased = false;
        CachedCanvasGroup().SetInteractable(true);
        ShowTown();
        return;
    }
    AnimateClose();
}

void BuildForm::OnAnimationFrameInUpdate() {
    auto* scroll = m_ScrollView ? m_ScrollView->GetComponent<Engine::ScrollRect>() : nullptr;
    if (scroll == nullptr || scroll->Content() == nullptr) return;
    // Leftover scrolling is stopped first so that it cannot carry the list away from y 0 again; x
    // stays as it was.
    scroll->StopMovement();
    Engine::RectTransform& content = *scroll->Content();
    content.SetAnchoredPosition({content.AnchoredPosition().x, 0});
}

void BuildForm::OnClose(bool isShutdown, const std::any& userData) {
    BaseAnimateForm::OnClose(isShutdown, userData);
    m_BalanceWatch.Reset();
    // The rows point at table entries, so they let go of them here while staying in m_Items for
    // the next opening.
    for (BuildItem* item : m_Items) item->OnHide();
    m_ShowCompleted = false;
    m_Data.reset();
    m_Builds.clear();
}

void BuildForm::OnDestroy() {
    // The rows are children of the view and go with the form's tree.
    m_BalanceWatch.Reset();
    // Template requests still under way hold only a weak copy, so this makes their callbacks
    // return at once.
    m_Alive.reset();
}

}  // namespace Korvath
