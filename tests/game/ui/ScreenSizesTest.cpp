// Every screen as a phone shows it (the management screens, the mini-games' screens
// and their result panels): at the two extremes of the
// screen fit (9:16 and 20:9 at the design width), at the three text sizes and
// in each language, no text runs out of its box and no two buttons overlap;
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/setting/SettingManager.h"
#include "game/save/AccessSettings.h"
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

    Testing::ScreenTestHost host;
    Testing::FakeGameController controller;
    NoTextures m_Textures;
    Engine::TtfTextRenderer m_Fonts{m_Textures};
};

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

TEST_F(ScreenSizes, NoTextOverflowsAndNoButtonsOverlapAtAnyTextSizeOnEitherPhoneShapeInEveryLanguage) {
    const std::pair<int, int> phones[] = {{1080, 1920}, {1080, 2400}};
    const Framework::Language languages[] = {Framework::Language::English, Framework::Language::ChineseSimplified,
                                              Framework::Language::ChineseTraditional};
    std::size_t texts = 0, buttons = 0;
    for (const Framework::Language language : languages) {
        GameEntry::Localization().SetLanguage(language);
        for (const auto& [width, height] : phones) {
            SetScreen(width, height);
            for (const int percent : AccessSettings::TextSizes) {
                AccessSettings::SetTextSizePercent(GameEntry::Setting(), percent);
                AccessSettings::ApplyTextSize(GameEntry::Setting());
                for (const Screen& screen : Screens()) {
                    SCOPED_TRACE(std::string(screen.name) + " " + std::string(Framework::LanguageCode(language)) + " " +
                                 std::to_string(width) + "x" + std::to_string(height) + " at " + std::to_string(percent) + " %");
                    Engine::Node* form = Open(screen);
                    ASSERT_NE(form, nullptr);
                    Localize::ApplyAll(*form);
                    host.Frames();
                    const Shown shown = ShownOn(*form);
                    texts += shown.texts.size();
                    buttons += shown.buttons.size();
                    for (const Engine::Text* text : shown.texts) {
                        Engine::TextStyle style = text->Style();
                        style.fontSize = text->ShownFontSize();
                        const Engine::Rect& r = text->GetNode().GetComponent<Engine::RectTransform>()->GetRect();
                        const Engine::Vector2 need = m_Fonts.Measure(text->GetText(), style, style.wrap ? r.width : 0);
                        EXPECT_TRUE(Engine::Text::Fits(need, {r.width, r.height}, style.fontSize))
                            << PathOf(text->GetNode()) << " '" << text->GetText() << "' needs " << need.x << " x " << need.y
                            << " in " << r.width << " x " << r.height;
                    }
                    for (std::size_t i = 0; i < shown.buttons.size(); ++i)
                        for (std::size_t j = i + 1; j < shown.buttons.size(); ++j) {
                            const Box a = CanvasBox(shown.buttons[i]->GetNode()), b = CanvasBox(shown.buttons[j]->GetNode());
                            if (a.Contains(b) || b.Contains(a)) continue;  // a button inside another's card
                            EXPECT_FALSE(a.Overlaps(b)) << PathOf(shown.buttons[i]->GetNode()) << " overlaps " << PathOf(shown.buttons[j]->GetNode());
                        }
                    CloseAll();
                }
            }
        }
    }
    // Every screen, every time: the bar's and the pop-ups' texts and buttons.
    EXPECT_GT(texts, 3u * 2 * 3 * 7 * 5);
    EXPECT_GT(buttons, 3u * 2 * 3 * 7 * 2);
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
