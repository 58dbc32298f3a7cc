#include "FakeGameController.h"
#include "ScreenTestHost.h"

#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/session/events/BuildArenaEventArgs.h"
#include "game/ui/BuildForm.h"
#include "game/ui/BuildItem.h"
#include "game/ui/UIExtension.h"

#include <gtest/gtest.h>

#include <vector>

namespace Korvath {
namespace {

// Prices of the shipped Build table, in table order.
constexpr double DartPrice = 1000, FireballPrice = 2000;

class BuildFormTest : public ::testing::Test {
protected:
    BuildFormTest() {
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
    static Engine::Node& BuyButton(const BuildForm& form, int row) { return *form.Items().at(row)->GetNode().Find("BtnBuild"); }
    static bool CanBuy(const BuildForm& form, int row) {
        const Engine::Node& button = BuyButton(form, row);
        return button.ActiveInHierarchy() && button.GetComponent<Engine::Button>()->IsInteractable();
    }
    static bool ShowsFinished(const BuildForm& form, int row) {
        return form.Items().at(row)->GetNode().Find("PanelFinished")->ActiveSelf() && !BuyButton(form, row).ActiveSelf();
    }

    Testing::ScreenTestHost host;
    Testing::FakeGameController controller;
    std::vector<std::pair<int, ArenaType>> announced;

private:
    Framework::EventSubscription m_Subscription;
};

TEST_F(BuildFormTest, BuyingWithExactlyThePriceLeavesNothingAndTheNextPlotShowsItFinished) {
    Testing::FakeGameController::SetCoins(DartPrice);
    BuildForm& form = Open(0);
    ASSERT_EQ(form.Items().size(), 3u);
    EXPECT_TRUE(CanBuy(form, 0)) << "coins equal to the price buy";
    EXPECT_FALSE(CanBuy(form, 1));
    EXPECT_EQ(form.Items()[0]->GetNode().Find("BtnBuild/TxtCoin")->GetComponent<Engine::Text>()->GetText(), "1k");
    EXPECT_EQ(form.Items()[1]->GetNode().Find("TxtTitle")->GetComponent<Engine::Text>()->GetText(), "Fireball Arena");

    host.Tap(BuyButton(form, 0));
    EXPECT_EQ(SavedAmount::Read(SavedAmount::CoinCount), 0);
    ASSERT_TRUE(controller.school.Arenas.has_value());
    ASSERT_EQ(controller.school.Arenas->size(), 1u);
    EXPECT_EQ(controller.school.Arenas->front().Index, 0);
    EXPECT_EQ(controller.school.Arenas->front().Type, ArenaType::Dart);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(announced, (std::vector<std::pair<int, ArenaType>>{{0, ArenaType::Dart}})) << "announced once";

    BuildForm& again = Open(1);
    EXPECT_EQ(&again, &form) << "the screen and its rows are reused";
    EXPECT_TRUE(ShowsFinished(again, 0));
    EXPECT_FALSE(ShowsFinished(again, 1));
    EXPECT_FALSE(CanBuy(again, 1)) << "nothing left to spend";
}

TEST_F(BuildFormTest, AfterAPurchaseNoRowBuysUntilTheScreenHasClosed) {
    Testing::FakeGameController::SetCoins(DartPrice + FireballPrice);
    BuildForm& form = Open(2);
    host.Tap(BuyButton(form, 0));
    ASSERT_TRUE(UIExtension::HasUIForm(GameEntry::UI(), UIFormId::BuildForm)) << "still animating out";
    host.Tap(BuyButton(form, 1));
    ASSERT_TRUE(Closed());
    EXPECT_EQ(controller.arenasAdded, 1);
    EXPECT_EQ(SavedAmount::Read(SavedAmount::CoinCount), FireballPrice) << "charged once";
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(BuildFormTest, CoinsEarnedWhileOpenEnableTheRowsThatBecomeAffordable) {
    Testing::FakeGameController::SetCoins(DartPrice - 1);
    BuildForm& form = Open(0);
    EXPECT_FALSE(CanBuy(form, 0));
    host.Tap(BuyButton(form, 0));
    EXPECT_EQ(SavedAmount::Read(SavedAmount::CoinCount), DartPrice - 1) << "a press with too few coins spends nothing";
    EXPECT_EQ(controller.arenasAdded, 0);

    controller.AddCoin(1, false);
    host.Frames();
    EXPECT_TRUE(CanBuy(form, 0));
    EXPECT_FALSE(CanBuy(form, 1));
}

TEST_F(BuildFormTest, TheCloseButtonAndEscapeCloseTheScreenWithoutBuying) {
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
        EXPECT_EQ(controller.arenasAdded, 0);
    }
}

}  // namespace
}  // namespace Korvath
