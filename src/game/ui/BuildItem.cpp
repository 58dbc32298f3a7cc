/*
 * Turns one entry of the build table into a shop row and keeps its buy button in step with the
 * school and the coins. Read binds the nodes, OnInit remembers the button's own sprite, and OnShow
 * fills the texts and icon and ends in UpdateUI, which can be called again whenever a balance
 * changes. The steps must come in that order, because UpdateUI uses the bound button and the
 * remembered sprite.
 */
#include "game/ui/BuildItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/template/TemplateContext.h"
#include "game/data/DRBuild.h"
#include "game/entry/GameEntry.h"
#include "game/session/IGameController.h"
#include "game/util/TemplateFields.h"
#include "game/ui/UISprites.h"
#include "game/util/LocalizationExtensions.h"

namespace Korvath {
namespace {

void SetText(const Engine::NodeHandle& node, std::string text) {
    if (auto* t = node ? node->GetComponent<Engine::Text>() : nullptr) t->SetText(std::move(text));
}

}  // namespace

void BuildItem::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    const auto bind = [&](const char* key, Engine::NodeHandle& out) { TemplateFields::BindNode(fields, context, key, out); };
    bind("txtTitle", m_TxtTitle);
    bind("imgIcon", m_ImgIcon);
    bind("btnBuild", m_BtnBuild);
    bind("txtCoin", m_TxtCoin);
    bind("panelFinished", m_PanelFinished);
    bind("txtContent", m_TxtContent);
}

// The template must bind btnBuild to a node that has a Button.
Engine::Button& BuildItem::BtnBuild() const { return *m_BtnBuild->GetComponent<Engine::Button>(); }
Engine::Listeners<>& BuildItem::OnBuild() const { return BtnBuild().OnClick(); }
Engine::Listeners<>& BuildItem::OnRefusedBuild() const { return BtnBuild().OnRefusedClick(); }

void BuildItem::OnInit() {
    m_ImgBuild = m_BtnBuild->GetComponent<Engine::Image>();
    // Taken while the button still wears its own sprite, before UpdateUI can grey it.
    m_OriginalSprite = m_ImgBuild->GetSprite();
}

void BuildItem::OnShow(const DRBuild& build) {
    // Only the address is kept, so the table entry must stay alive until OnHide.
    m_Build = &build;
    const auto& terms = GameEntry::Localization();
    SetText(m_TxtTitle, terms.GetText(build.Name()));
    SetText(m_TxtContent, terms.GetText(build.Desc()));
    SetText(m_TxtCoin, LocalizationExtensions::FormatFloatValue(build.Cost()));
    if (m_ImgIcon)
        UISprites::Load(*m_ImgIcon.Get(), UISprites::UIAtlas, build.Icon(), [](Engine::Node& node, std::shared_ptr<const Engine::Sprite> sprite) {
            if (auto* image = node.GetComponent<Engine::Image>()) {
                image->SetSprite(std::move(sprite));
                // Comes after the sprite is set, since the size is taken from it.
                image->SetNativeSize();
            }
        });
    UpdateUI();
}

void BuildItem::UpdateUI() {
    if (m_Build == nullptr) return;
    const IGameController* controller = IGameController::Instance();
    // Without a controller the arena counts as not owned and, below, as not affordable, so the
    // button is shown but disabled.
    const bool owned = controller != nullptr && controller->School().HasArena(m_Build->Type());
    if (m_PanelFinished) m_PanelFinished->SetActive(owned);
    m_BtnBuild->SetActive(!owned);
    if (owned) return;
    Engine::Button& button = BtnBuild();
    // Coins equal to the price are enough: at a cost of 100, 100 coins enable the button and 99
    // disable it.
    if (controller != nullptr && controller->Coins() >= m_Build->Cost()) {
        m_ImgBuild->SetSprite(m_OriginalSprite);
        button.SetInteractable(true);
        return;
    }
    // The grey look arrives with the atlas; a row that became affordable by
    // then keeps its own look.
    UISprites::Load(*m_BtnBuild.Get(), UISprites::UIAtlas, "U_ButtonGrey", [this](Engine::Node&, std::shared_ptr<const Engine::Sprite> sprite) {
        if (!BtnBuild().Interactable()) m_ImgBuild->SetSprite(std::move(sprite));
    });
    button.SetInteractable(false);
}

void BuildItem::OnHide() {
    // With no build, UpdateUI does nothing until the next OnShow.
    m_Build = nullptr;
    if (m_ImgBuild != nullptr) m_ImgBuild->SetSprite(m_OriginalSprite);
}

}  // namespace Korvath
