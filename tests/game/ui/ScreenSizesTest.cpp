// Every screen as a phone shows it (the management screens, the mini-games' screens
// and their result panels): at the two extremes of the
// screen fit (9:16 and 20:9 at the design width), at the three text sizes and
// in each language, no text runs out of its box, none is drawn over a button
// it is not part of, and no two buttons overlap — with a new school's amounts and
// with the largest the tables make;
// at the default text size every text is at least 12 sp and every touch target
// at least 48 dp on the narrowest phone the fit supports (360 dp across the
// 1080 design pixels: 3 design pixels a dp). Texts are measured with the
// shipped fonts, as they are drawn; nothing is rasterized.
#include "FakeGameController.h"
#include "ScreenTestHost.h"

#include "engine/render/ScreenFit.h"
#include "engine/render/TextureFactory.h"
#include "engine/text/TtfTextRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/setting/SettingManager.h"
#include "game/save/AccessSettings.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/BoostState.h"
#include "game/session/UpgradeFormData.h"
#include "game/modes/MiniGameResult.h"
#include "game/modes/stealth/AssassinateForm.h"
#include "game/modes/tower/TowerForm.h"
#include "game/ui/AwayFormData.h"
#include "game/ui/BuildFormData.h"
#include "game/ui/GuiForm.h"
#include "game/ui/UIExtension.h"
#include "game/util/Localize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <vector>

namespace Korvath {
namespace {

constexpr float PixelsPerDp = 1080.0f / 360;
constexpr float MinTextPixels = 12 * PixelsPerDp;
constexpr float MinTargetPixels = 48 * PixelsPerDp;
// Half a pixel of rounding in a box's favour.
constexpr float Slack = 0.5f;

class NoTextures final : public Engine::TextureFactory {
public:
    Engine::TextureId CreateTexture(int, int, std::span<const std::uint8_t>) override { return ++m_Next; }
    void DestroyTexture(Engine::TextureId) override {}

private:
    Engine::TextureId m_Next = 0;
};

struct Screen {
    const char* name;
    UIFormId id;
    std::function<std::any()> data;
    // What the screen is brought to once open (a result panel shown).
    std::function<void(GuiForm&)> then = nullptr;
};

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"bar", UIFormId::SourceBarForm, [] { return std::any(static_cast<IGameController*>(IGameController::Instance())); }},
        {"build", UIFormId::BuildForm, [] { return std::any(BuildFormData(1)); }},
        {"reception", UIFormId::ReceptionUpgradeForm, [] { return std::any(UpgradeFormData(UpgradeType::Reception)); }},
        {"recruit", UIFormId::RecruitUpgradeForm, [] { return std::any(); }},
        {"arena", UIFormId::ArenaUpgradeForm, [] { return std::any(UpgradeFormData(0, UpgradeType::Arena)); }},
        {"setting", UIFormId::SettingForm, [] { return std::any(); }},
        {"away", UIFormId::AwayForm, [] { return std::any(AwayFormData{.seconds = 7 * 3600 + 59 * 60, .coins = 123456789, .trainees = 31200, .finished = true}); }},
        {"boost", UIFormId::BoostForm, [] { return std::any(); }},
        {"boost", UIFormId::BoostForm, [] { return std::any(); }},
        {"stealth", UIFormId::AssassinateForm, [] { return std::any(); }},
        {"tower", UIFormId::TowerForm, [] { return std::any(); }},
        {"tower hint", UIFormId::TowerForm, [] { return std::any(); }, [](GuiForm& f) { static_cast<TowerForm&>(f).ShowHint(true); }},
        {"result won", UIFormId::ResultForm, [] {
             return std::any(MiniGameResult{.kind = GameModeKind::ClimbTower, .won = true, .reward = {.coins = 300, .jade = 5},
                                            .titleTerm = "UI.Tower.Win", .lineTerm = "UI.Tower.WinLine", .lineValue = 10});
         }},
        {"result lost", UIFormId::ResultForm, [] {
             return std::any(MiniGameResult{.kind = GameModeKind::Assassinate, .won = false, .reward = {.coins = 10, .jade = 1},
                                            .titleTerm = "UI.Stealth.Lose", .lineTerm = "UI.Stealth.LoseLine"});
         }},
        {"battle call", UIFormId::CallForm, [] { return std::any(); }},
        {"battle hand", UIFormId::SlideHandForm, [] { return std::any(); }},
        {"battle attack", UIFormId::AttackForm, [] { return std::any(); }},
    };
    return screens;
}

// A box in canvas pixels.
struct Box {
    float left, bottom, right, top;
    [[nodiscard]] float Width() const { return right - left; }
    [[nodiscard]] float Height() const { return top - bottom; }
    [[nodiscard]] bool Overlaps(const Box& o) const {
        return std::min(right, o.right) - std::max(left, o.left) > 1 && std::min(top, o.top) - std::max(bottom, o.bottom) > 1;
    }
    [[nodiscard]] bool Contains(const Box& o) const {
        return o.left >= left - 1 && o.right <= right + 1 && o.bottom >= bottom - 1 && o.top <= top + 1;
    }
};

Box CanvasBox(const Engine::Node& node) {
    const Engine::Rect& r = node.GetComponent<Engine::RectTransform>()->GetRect();
    const Engine::Affine2D to = Engine::Canvas::ToCanvasSpace(node);
    const Engine::Vector2 a = to.Apply({r.x, r.y}), b = to.Apply({r.x + r.width, r.y + r.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// How many canvas pixels one unit of the node's own space is.
float CanvasScale(const Engine::Node& node) {
    const Engine::Affine2D to = Engine::Canvas::ToCanvasSpace(node);
    return std::sqrt(std::abs(to.a * to.d - to.b * to.c));
}

struct Shown {
    std::vector<const Engine::Text*> texts;
    std::vector<const Engine::Button*> buttons;
};

Shown ShownOn(const Engine::Node& form) {
    Shown shown;
    std::vector<Engine::Text*> texts;
    form.GetComponentsInChildren<Engine::Text>(texts, false);
    for (const Engine::Text* t : texts)
        if (t->GetNode().ActiveInHierarchy() && !t->GetText().empty() && Engine::CanvasGroup::EffectiveAlpha(t->GetNode()) > 0.01f)
            shown.texts.push_back(t);
    std::vector<Engine::Button*> buttons;
    form.GetComponentsInChildren<Engine::Button>(buttons, false);
    for (const Engine::Button* b : buttons)
        if (b->GetNode().ActiveInHierarchy()) shown.buttons.push_back(b);
    return shown;
}

std::string PathOf(const Engine::Node& node) {
    std::string path = node.Name();
    for (const Engine::Node* n = node.Parent(); n != nullptr && n->GetComponent<Engine::Canvas>() == nullptr; n = n->Parent())
        path = n->Name() + "/" + path;
    return path;
}

// Where a text's lines are drawn, in canvas pixels: the size they need placed in
// the text's rectangle by its alignment (less the gap below the last line, which holds no ink).
Box InkBox(const Engine::Text& text, Engine::Vector2 need, float fontSize) {
    const Engine::Rect& r = text.GetNode().GetComponent<Engine::RectTransform>()->GetRect();
    const Engine::TextStyle& style = text.Style();
    const float width = std::min(need.x, r.width), height = std::max(0.0f, need.y - 0.2f * fontSize);
    float left = r.x, top = r.y + r.height;
    if (style.alignH == Engine::TextAlignH::Center) left = r.x + (r.width - width) / 2;
    if (style.alignH == Engine::TextAlignH::Right) left = r.x + r.width - width;
    if (style.alignV == Engine::TextAlignV::Middle) top = r.y + (r.height + height) / 2;
    if (style.alignV == Engine::TextAlignV::Bottom) top = r.y + height;
    const Engine::Affine2D to = Engine::Canvas::ToCanvasSpace(text.GetNode());
    const Engine::Vector2 a = to.Apply({left, top - height}), b = to.Apply({left + width, top});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The part of a node's box its masks (a scroll view's viewport) let through;
// empty where they hide it all.
Box Visible(const Engine::Node& node, Box box) {
    for (const Engine::Node* n = node.Parent(); n != nullptr; n = n->Parent())
        if (n->GetComponent<Engine::RectMask>() != nullptr) {
            const Box mask = CanvasBox(*n);
            box = {std::max(box.left, mask.left), std::max(box.bottom, mask.bottom), std::min(box.right, mask.right), std::min(box.top, mask.top)};
        }
    return box;
}

bool Within(const Engine::Node& node, const Engine::Node& ancestor) {
    for (const Engine::Node* n = &node; n != nullptr; n = n->Parent())
        if (n == &ancestor) return true;
    return false;
}

// The highest level of a table's rows that match.
template <typename Row, typename Match>
int TopLevel(Match match, int (Row::*level)() const) {
    int top = 0;
    for (const Row* row : GameEntry::DataTable().GetDataTable<Row>()->GetAllDataRows())
        if (match(*row)) top = std::max(top, (row->*level)());
    return top;
}

// A school at the top of every table, where the amounts are longest: each arena
// kind (Double, which pays most, first: the arena screen shows the first) one
// level below the top of each attribute, so the last step's effect and price
// show, its milestones claimed; every desk and recruiting one below the top.
SchoolInfo TopOfTheTables() {
    SchoolInfo school = SchoolInfo::Create(1);
    school.Arenas.emplace();
    int plot = 0;
    for (const ArenaType type : {ArenaType::Double, ArenaType::Fireball, ArenaType::Dart}) {
        ArenaInfo arena = ArenaInfo::Create(plot++, type);
        for (const int attribute : {ArenaAttribute::Count, ArenaAttribute::TeachingSpeed})
            arena.Update(attribute, TopLevel<DRArena>([&](const DRArena& r) { return r.BuildId() == static_cast<int>(type) && r.Attribute() == attribute; },
                                                      &DRArena::Level) - 1);
        const int income = TopLevel<DRIncome>([&](const DRIncome& r) { return r.Type() == type; }, &DRIncome::Lv) - 1;
        arena.Update(ArenaAttribute::TeachingIncome, income);
        for (const DRDecorate* decoration : GameEntry::DataTable().GetDataTable<DRDecorate>()->GetAllDataRows())
            if (decoration->ArenaType() == type && decoration->Lv() <= income) (void)arena.AddDecoration(*decoration);
        school.Arenas->push_back(std::move(arena));
    }
    school.Receptions.emplace();
    const int desks = TopLevel<DRReception>([](const DRReception&) { return true; }, &DRReception::Index) + 1;
    for (int desk = 0; desk < desks; ++desk)
        school.Receptions->push_back({desk, TopLevel<DRReception>([&](const DRReception& r) { return r.Index() == desk; }, &DRReception::Level) - 1});
    school.Recruit = RecruitInfo{TopLevel<DRRecruit>([](const DRRecruit&) { return true; }, &DRRecruit::Level) - 1};
    return school;
}

class ScreenSizes : public ::testing::Test {
protected:
    ScreenSizes() {
        controller.school.Arenas = std::vector<ArenaInfo>{ArenaInfo::Create(0, ArenaType::Dart)};
        controller.school.Receptions = std::vector<ReceptionInfo>{{0, 3}, {1, 1}};
        controller.school.Recruit = RecruitInfo{2};
        Testing::FakeGameController::SetCoins(123456);
        // One boost running, one for most of its time, as the boost screen shows them.
        controller.boosts.Grant(BoostKind::DoubleIncome);
        controller.boosts.Grant(BoostKind::FastRegister);
        (void)controller.boosts.Tick(11 * 60 + 17);
        EXPECT_TRUE(m_Fonts.LoadFonts(KORVATH_SOURCE_DIR "/assets/fonts/NotoSansSC-Regular.otf",
                                      KORVATH_SOURCE_DIR "/assets/fonts/NotoSansSC-Bold.otf"));
        Engine::TextRenderer::SetCurrent(&m_Fonts);
    }
    ~ScreenSizes() override {
        Engine::TextRenderer::SetCurrent(nullptr);
        Engine::Text::SetSizeScale(1);
    }

    // Opens the screen and waits until it stands at its final size.
    Engine::Node* Open(const Screen& screen) {
        if (!UIExtension::HasUIForm(GameEntry::UI(), screen.id) && !UIExtension::OpenUIForm(GameEntry::UI(), screen.id, screen.data()))
            return nullptr;
        if (!host.FramesUntil([&] { return UIExtension::HasUIForm(GameEntry::UI(), screen.id); })) return nullptr;
        Engine::Node& form = UIExtension::GetUIForm(GameEntry::UI(), screen.id)->GetNode();
        const Engine::TweenAnimation* frameIn = Engine::TweenAnimation::Find(form, "Frame_In");
        if (frameIn != nullptr && !host.FramesUntil([&] { return frameIn->IsComplete(); })) return nullptr;
        host.Frames(3);  // rows that arrive with their templates
        if (screen.then) {
            screen.then(*UIExtension::GetUIForm(GameEntry::UI(), screen.id));
            host.Frames(45);  // the panel's entrance
        }
        return &form;
    }
    void CloseAll() {
        for (const Screen& screen : Screens())
            if (screen.id != UIFormId::SourceBarForm)
                if (auto* form = UIExtension::GetUIForm(GameEntry::UI(), screen.id)) UIExtension::CloseUIForm(GameEntry::UI(), *form);
        host.Frames(2);
        EXPECT_TRUE(host.FramesUntil([] {
            for (const Screen& screen : Screens())
                if (screen.id != UIFormId::SourceBarForm && UIExtension::HasUIForm(GameEntry::UI(), screen.id)) return false;
            return true;
        }));
    }
    static void SetScreen(int width, int height) { Engine::Canvas::SetScreen(Engine::ScreenFit::For(width, height)); }

    // Opens each screen chosen in each language, on both phone shapes and at
    // every text size, and checks it as it stands.
    void ForEveryLook(const std::function<bool(const Screen&)>& chosen, const std::function<void(const Shown&)>& check) {
        for (const Framework::Language language :
             {Framework::Language::English, Framework::Language::ChineseSimplified, Framework::Language::ChineseTraditional}) {
            GameEntry::Localization().SetLanguage(language);
            for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1080, 2400}}) {
                SetScreen(width, height);
                for (const int percent : AccessSettings::TextSizes) {
                    AccessSettings::SetTextSizePercent(GameEntry::Setting(), percent);
                    AccessSettings::ApplyTextSize(GameEntry::Setting());
                    for (const Screen& screen : Screens()) {
                        if (!chosen(screen)) continue;
                        SCOPED_TRACE(std::string(screen.name) + " " + std::string(Framework::LanguageCode(language)) + " " +
                                     std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(percent) + " %");
                        Engine::Node* form = Open(screen);
                        ASSERT_NE(form, nullptr);
                        Localize::ApplyAll(*form);
                        host.Frames();
                        check(ShownOn(*form));
                        CloseAll();
                    }
                }
            }
        }
    }

    // Every text fits its box and is drawn clear of every button it is not part
    // of; no two buttons overlap.
    void ExpectLaidOut(const Shown& shown) {
        for (const Engine::Text* text : shown.texts) {
            Engine::TextStyle style = text->Style();
            style.fontSize = text->ShownFontSize();
            const Engine::Rect& r = text->GetNode().GetComponent<Engine::RectTransform>()->GetRect();
            const Engine::Vector2 need = m_Fonts.Measure(text->GetText(), style, style.wrap ? r.width : 0);
            EXPECT_TRUE(Engine::Text::Fits(need, {r.width, r.height}, style.fontSize))
                << PathOf(text->GetNode()) << " '" << text->GetText() << "' needs " << need.x << " x " << need.y << " in " << r.width << " x " << r.height;
            const Box ink = Visible(text->GetNode(), InkBox(*text, need, style.fontSize));
            for (const Engine::Button* button : shown.buttons) {
                // A text on its own button, or on a card or backdrop that is one, belongs there.
                const Box target = Visible(button->GetNode(), CanvasBox(button->GetNode()));
                if (Within(text->GetNode(), button->GetNode()) || target.Contains(ink)) continue;
                EXPECT_FALSE(ink.Overlaps(target))
                    << PathOf(text->GetNode()) << " '" << text->GetText() << "' is drawn over " << PathOf(button->GetNode());
            }
        }
        for (std::size_t i = 0; i < shown.buttons.size(); ++i)
            for (std::size_t j = i + 1; j < shown.buttons.size(); ++j) {
                const Box a = CanvasBox(shown.buttons[i]->GetNode()), b = CanvasBox(shown.buttons[j]->GetNode());
                if (a.Contains(b) || b.Contains(a)) continue;  // a button inside another's card
                EXPECT_FALSE(a.Overlaps(b)) << PathOf(shown.buttons[i]->GetNode()) << " overlaps " << PathOf(shown.buttons[j]->GetNode());
            }
    }

    Testing::ScreenTestHost host;
    Testing::FakeGameController controller;
    NoTextures m_Textures;
    Engine::TtfTextRenderer m_Fonts{m_Textures};
};

TEST_F(ScreenSizes, NoTextOverflowsAndNoButtonsOverlapAtAnyTextSizeOnEitherPhoneShapeInEveryLanguage) {
    std::size_t texts = 0, buttons = 0;
    ForEveryLook([](const Screen&) { return true; }, [&](const Shown& shown) {
        texts += shown.texts.size();
        buttons += shown.buttons.size();
        ExpectLaidOut(shown);
    });
    // Every screen, every time: the bar's and the pop-ups' texts and buttons.
    EXPECT_GT(texts, 3u * 2 * 3 * 7 * 5);
    EXPECT_GT(buttons, 3u * 2 * 3 * 7 * 2);
}

// The amounts grow with the school: at the top of the tables (and with coins
// past them) the management screens still hold, no text shrinking below 12 sp.
TEST_F(ScreenSizes, TheLargestAmountsTheTablesMakeFitClearOfTheButtonsAtAnyTextSizeInEveryLanguage) {
    controller.school = TopOfTheTables();
    ASSERT_GT(controller.school.GetArena(0)->GetAttributeInfo(ArenaAttribute::TeachingIncome)->Level, 500);
    Testing::FakeGameController::SetCoins(888.8e21);
    const std::vector<std::string> names{"bar", "build", "reception", "recruit", "arena", "boost"};
    std::size_t texts = 0;
    ForEveryLook([&](const Screen& screen) { return std::find(names.begin(), names.end(), screen.name) != names.end(); },
                 [&](const Shown& shown) {
                     texts += shown.texts.size();
                     ExpectLaidOut(shown);
                     for (const Engine::Text* text : shown.texts) {
                         const float pixels = text->ShownFontSize() * CanvasScale(text->GetNode());
                         EXPECT_GE(pixels + Slack, MinTextPixels) << PathOf(text->GetNode()) << " '" << text->GetText() << "' is " << pixels / PixelsPerDp << " sp";
                     }
                 });
    EXPECT_GT(texts, 3u * 2 * 3 * 6 * 3);
}

TEST_F(ScreenSizes, EveryTextIsAtLeastTwelveSpAndEveryTargetAtLeastFortyEightDpAtTheDefaultSize) {
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1080, 2400}}) {
        SetScreen(width, height);
        for (const Screen& screen : Screens()) {
            SCOPED_TRACE(std::string(screen.name) + " " + std::to_string(width) + "x" + std::to_string(height));
            Engine::Node* form = Open(screen);
            ASSERT_NE(form, nullptr);
            const Shown shown = ShownOn(*form);
            for (const Engine::Text* text : shown.texts) {
                const float pixels = text->ShownFontSize() * CanvasScale(text->GetNode());
                EXPECT_GE(pixels + Slack, MinTextPixels) << PathOf(text->GetNode()) << " '" << text->GetText() << "' is " << pixels / PixelsPerDp << " sp";
            }
            for (const Engine::Button* button : shown.buttons) {
                const Box box = CanvasBox(button->GetNode());
                EXPECT_TRUE(box.Width() + Slack >= MinTargetPixels && box.Height() + Slack >= MinTargetPixels)
                    << PathOf(button->GetNode()) << " is " << box.Width() / PixelsPerDp << " x " << box.Height() / PixelsPerDp << " dp";
            }
            CloseAll();
        }
    }
}

}  // namespace
}  // namespace Korvath
