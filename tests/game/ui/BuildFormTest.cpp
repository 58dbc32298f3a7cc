/*
 * Plays the screen on which an arena is bought for a plot and checks the coins, the school, the
 * executed commands and the announcements. The fixture opens the screen for a plot, waits out its
 * entry animation and finds rows by their place in the table. Tests set the coins before opening,
 * tap a row's button and then wait for the screen to close. Coins equal to the price must buy, one
 * coin less must be refused with a note, and one visit may buy only once. The last test checks the
 * wait named in such a note without opening a screen.
 */
#include "FakeGameController.h"
#include "ScreenTestHost.h"

#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/session/events/BuildArenaEventArgs.h"
#include "game/ui/BuildForm.h"
#include "game/ui/BuildItem.h"
#include "game/ui/RefusalFeedback.h"
#include "game/ui/UIExtension.h"
#include "game/save/AccessSettings.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace Korvath {
namespace {

// Prices of the shipped Build table, in table order.
constexpr double DartPrice = 1000, FireballPrice = 2000;

class BuildFormTest : public ::testing::Test {
protected:
    BuildFormTest() {
        // Keeps plot and arena type for each announcement, so a purchase announced twice would
        // show up as a second entry.
        m_Subscription = GameEntry::Event().Subscribe<BuildArenaEventArgs>([this](const BuildArenaEventArgs& built) {
            announced.push_back({built.Index, built.Build->Type()});
        });
    }

    // Opens the screen for the plot and waits until its frame has popped in.
    BuildForm& Open(int plot) {
        EXPECT_TRUE(UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BuildForm, BuildFormData(plot)).has_value());
        EXPECT_TRUE(host.FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::BuildForm); }));
        auto& form = *static_cast<BuildForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::BuildForm));
        const Engine::TweenAnimation* frameIn = Engine::TweenAnimation::Find(form.GetNode(), "Frame_In");
        EXPECT_TRUE(host.FramesUntil([&] { return form.ShowCompleted() && frameIn->IsComplete(); }));
        return form;
    }
    bool Closed() { return host.FramesUntil([] { return !UIExtension::HasUIForm(GameEntry::UI(), UIFormId::BuildForm); }); }
    // Rows are counted from 0 in table order, so 0 is the Dart arena and 1 the Fireball arena.
    // at() throws for a row that does not exist.
    static Engine::Node& BuyButton(const BuildForm& form, int row) { return *form.Items().at(row)->GetNode().Find("BtnBuild"); }
    // A button that is hidden counts as not buyable, just like one that is shown but disabled.
    static bool CanBuy(const BuildForm& form, int row) {
        const Engine::Node& button = BuyButton(form, row);
        return button.ActiveInHierarchy() && button.GetComponent<Engine::Button>()->IsInteractable();
    }
    // Requires both halves of the switch: the finished panel on and the buy button off.
    static bool ShowsFinished(const BuildForm& form, int row) {
        return form.Items().at(row)->GetNode().Find("PanelFinished")->ActiveSelf() && !BuyButton(form, row).ActiveSelf();
    }

    Testing::ScreenTestHost host;
    Testing::FakeGameController controller;
    std::vector<std::pair<int, ArenaType>> announced;

private:
    // Destroyed before the list above it, which its handler fills.
    Framework::EventSubscription m_Subscription;
};

TEST_F(BuildFormTest, BuyingWithExactlyThePriceLeavesNothingAndTheNextPlotShowsItFinished) {
    // The boundary case: 1000 coins against a price of 1000, leaving 0.
    Testing::FakeGameController::SetCoins(DartPrice);
    BuildForm& form = Open(0);
    ASSERT_EQ(form.Items().size(), 3u);
    EXPECT_TRUE(CanBuy(form, 0)) << "coins equal to the price buy";
    EXPECT_FALSE(CanBuy(form, 1));
    EXPECT_EQ(form.Items()[0]->GetNode().Find("BtnBuild/TxtCoin")->GetComponent<Engine::Text>()->GetText(), "1k");
    EXPECT_EQ(form.Items()[1]->GetNode().Find("TxtTitle")->GetComponent<Engine::Text>()->GetText(), "Fireball Arena");

    host.Tap(BuyButton(form, 0));
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), 0);
    ASSERT_TRUE(controller.school.Arenas.has_value());
    ASSERT_EQ(controller.school.Arenas->size(), 1u);
    EXPECT_EQ(controller.school.Arenas->front().Index, 0);
    EXPECT_EQ(controller.school.Arenas->front().Type, ArenaType::Dart);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(announced, (std::vector<std::pair<int, ArenaType>>{{0, ArenaType::Dart}})) << "announced once";

    // The reused rows were last shown for plot 0, so opening plot 1 has to refresh them from the
    // school as it now is.
    BuildForm& again = Open(1);
    EXPECT_EQ(&again, &form) << "the screen and its rows are reused";
    EXPECT_TRUE(ShowsFinished(again, 0));
    EXPECT_FALSE(ShowsFinished(again, 1));
    EXPECT_FALSE(CanBuy(again, 1)) << "nothing left to spend";
}

TEST_F(BuildFormTest, AfterAPurchaseNoRowBuysUntilTheScreenHasClosed) {
    // 3000 coins would pay for both arenas, so if the second tap buys nothing the reason is the
    // first purchase and not the price.
    Testing::FakeGameController::SetCoins(DartPrice + FireballPrice);
    BuildForm& form = Open(2);
    host.Tap(BuyButton(form, 0));
    ASSERT_TRUE(UIExtension::HasUIForm(GameEntry::UI(), UIFormId::BuildForm)) << "still animating out";
    // Tapped while the screen is still there. A second purchase would bring the coins to 0 instead
    // of 2000.
    host.Tap(BuyButton(form, 1));
    ASSERT_TRUE(Closed());
    EXPECT_EQ(controller.executed.size(), 1u);
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), FireballPrice) << "charged once";
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(BuildFormTest, CoinsEarnedWhileOpenEnableTheRowsThatBecomeAffordable) {
    // Starts at 999, so the single coin added later reaches the Dart price exactly and stays below
    // the Fireball price.
    Testing::FakeGameController::SetCoins(DartPrice - 1);
    BuildForm& form = Open(0);
    EXPECT_FALSE(CanBuy(form, 0));
    host.Tap(BuyButton(form, 0));
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), DartPrice - 1) << "a press with too few coins spends nothing";
    EXPECT_TRUE(controller.executed.empty());

    controller.AddCoin(1, false);
    // The rows take up the new amount while the screen stays open, with one frame in between.
    host.Frames();
    EXPECT_TRUE(CanBuy(form, 0));
    EXPECT_FALSE(CanBuy(form, 1));
}

TEST_F(BuildFormTest, TheCloseButtonAndEscapeCloseTheScreenWithoutBuying) {
    // The coins cover a purchase, so a close that also pressed a row would leave a command in
    // executed.
    Testing::FakeGameController::SetCoins(DartPrice);
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "close button");
        BuildForm& form = Open(0);
        if (escape) {
            host.Input({.type = Engine::InputEventType::KeyDown, .key = Engine::Key::Back});
            host.Frames();
            host.Input({.type = Engine::InputEventType::KeyUp, .key = Engine::Key::Back});
        } else {
            host.Tap(*form.GetNode().Find("Frame/BtnClose"));
        }
        EXPECT_TRUE(Closed());
        EXPECT_TRUE(controller.executed.empty());
    }
}

// A tap on a row the coins do not cover is told: the button shakes and comes
// back to its place, a note says why, and it fades; with reduced motion the
// button stays still but the note still says so.
TEST_F(BuildFormTest, ATapOnAnOfferTheCoinsDoNotCoverShakesAndSaysSo) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        // Set before the screen opens, and again in each round because both rounds share one
        // settings store.
        AccessSettings::SetReducedMotion(GameEntry::Setting(), reduced);
        Testing::FakeGameController::SetCoins(DartPrice - 1);
        BuildForm& form = Open(0);
        Engine::Node& button = BuyButton(form, 0);
        // The resting place is read before the tap. The distance is measured from it, and the
        // button has to return to exactly this value.
        const float home = button.GetComponent<Engine::RectTransform>()->AnchoredPosition().x;
        // The form is reused between rounds, so this also shows that no note is left over from the
        // round before.
        ASSERT_EQ(RefusalFeedback::Note(button), nullptr);

        host.Tap(button);
        const Engine::Node* note = RefusalFeedback::Note(button);
        ASSERT_NE(note, nullptr) << "the refusal is shown";
        EXPECT_EQ(note->Find("Text")->GetComponent<Engine::Text>()->GetText(), "Not enough coins") << "a school without arenas earns nothing yet";
        // Keeps the largest distance to either side over twelve frames, since a single frame could
        // catch the button as it crosses its resting place.
        float farthest = 0;
        for (int i = 0; i < 12; ++i) {
            host.Frames();
            farthest = std::max(farthest, std::abs(button.GetComponent<Engine::RectTransform>()->AnchoredPosition().x - home));
        }
        if (reduced) EXPECT_EQ(farthest, 0) << "no shake";
        else EXPECT_GT(farthest, 4) << "a visible shake";
        EXPECT_EQ(button.GetComponent<Engine::RectTransform>()->AnchoredPosition().x, home) << "back in its place";
        EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), DartPrice - 1);
        EXPECT_TRUE(controller.executed.empty());
        EXPECT_TRUE(host.FramesUntil([&] { return RefusalFeedback::Note(button) == nullptr; }, 90)) << "the note fades";
        // The screen is closed in each round, so the next one opens it anew under the other motion
        // setting.
        host.Tap(*form.GetNode().Find("Frame/BtnClose"));
        ASSERT_TRUE(Closed());
    }
}

TEST(RefusalWait, TheWaitIsRoundedUpAndSaidInTheLanguageShown) {
    Testing::ScreenTestHost host;
    // 10 missing coins at 3 a second take 3.33 seconds, given as 4. Enough coins give 0 even
    // without income, while a shortage without income gives no value, and neither does a wait as
    // long as 1e300 seconds.
    const struct {
        double price, coins, perSecond;
        std::optional<long long> seconds;
    } waits[] = {
        {1000, 999, 0, std::nullopt},  // nothing earned: no promise
        {1000, 1000, 0, 0},
        {1000, 990, 3, 4},
        {1000, 0, 0.5, 2000},
        {1e300, 0, 1, std::nullopt},
    };
    for (const auto& w : waits)
        EXPECT_EQ(RefusalFeedback::SecondsUntilAffordable(w.price, w.coins, w.perSecond), w.seconds) << w.price << " " << w.coins;
    // Zero is still said as 1 s. From an hour on seconds are dropped by rounding the minutes up:
    // 7501 seconds are 2 h 5 min 1 s and read as 2 h 6 min, while 200 seconds stay exact at 3 min
    // 20 s.
    const std::pair<long long, std::string> english[] = {{0, "1 s"}, {45, "45 s"}, {60, "1 min 0 s"}, {200, "3 min 20 s"},
                                                         {3600, "1 h 0 min"}, {7501, "2 h 6 min"}};
    for (const auto& [seconds, text] : english) EXPECT_EQ(RefusalFeedback::WaitText(seconds), text);
    // The language is switched on the running host, so the text has to follow the current language
    // at each call. The rounding stays the same.
    GameEntry::Localization().SetLanguage(Framework::Language::ChineseSimplified);
    EXPECT_EQ(RefusalFeedback::WaitText(200), "3分20秒");
    EXPECT_EQ(RefusalFeedback::WaitText(7501), "2小时6分");
}

}  // namespace
}  // namespace Korvath
