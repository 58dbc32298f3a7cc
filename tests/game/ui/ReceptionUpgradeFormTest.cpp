/*
 * Opens the reception upgrade pop-up over a fake session and checks its rows, totals, scrolling
 * and frame height against the school's desks. A test first fills the school and the coin balance,
 * then calls Open(), and then taps or scrolls through the host. Purchases change the same school
 * and saved balance the test set up, while a recorder collects the announcements, so each test can
 * compare what the screen shows with what was really bought.
 */
#include "FakeGameController.h"
#include "UpgradeScreenHelpers.h"

#include "engine/ui/LoopListView.h"
#include "game/ui/ReceptionUpgradeForm.h"
#include "game/ui/RecruitUpgradeForm.h"
#include "game/ui/UIExtension.h"
#include "game/session/UpgradeFormData.h"
#include "game/ui/UpgradeItem.h"

#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

namespace Korvath {
namespace {

using Announced = Testing::UpgradeRecorder::Announced;

// Hire prices of the shipped Para table: desk 2 ("Unlock_Reception2"), 3 and 4.
constexpr double SecondDeskPrice = 1500, ThirdDeskPrice = 6000, FourthDeskPrice = 20000;

class ReceptionUpgradeFormTest : public ::testing::Test {
protected:
    // The language goes to the host's constructor, so it is settled before any form opens. The
    // expected texts in the tests of this fixture rely on the English default.
    explicit ReceptionUpgradeFormTest(const std::string& language = "en") : host(language) {}

    // Desk i at level i + 1.
    void HireDesks(int count) {
        // Replaces any earlier list with an empty one, so repeated calls do not add up.
        controller.school.Receptions.emplace();
        for (int desk = 0; desk < count; ++desk) controller.school.Receptions->push_back({desk, desk + 1});
    }
    ReceptionUpgradeForm& Open() {
        return Testing::OpenPopup<ReceptionUpgradeForm>(host, UIFormId::ReceptionUpgradeForm, UpgradeFormData(UpgradeType::Reception));
    }
    // The index is the row's place in the list, not the desk's number: with a skipped desk, row 2
    // can stand for desk 1, which is what Index() of the item tells.
    static UpgradeItem& Row(const ReceptionUpgradeForm& form, int index) {
        Engine::Node* row = form.ScrollView().ShownRow(index);
        EXPECT_NE(row, nullptr) << "row " << index << " is not shown";
        return *row->GetComponent<UpgradeItem>();
    }
    static std::string TextOf(const Engine::Node& node, const char* path) { return Testing::TextAt(node, path); }
    static std::string TextOf(const UpgradeItem& item, const char* path) { return Testing::TextAt(item.GetNode(), path); }

    // Declared first and so destroyed last: the controller registers with GameEntry when built and
    // withdraws when destroyed, both while the host exists.
    Testing::ScreenTestHost host;
    Testing::FakeGameController controller;
    Testing::UpgradeRecorder upgrades;
    // An alias into the recorder, which therefore has to be declared before it.
    std::vector<Announced>& announced = upgrades.announced;
};

TEST_F(ReceptionUpgradeFormTest, ThreeDesksListThreeRowsAndAHireRowAtTheFourthDesksPrice) {
    HireDesks(3);
    // One coin below the price, so the hire row is shown with its cost but must refuse the
    // purchase.
    Testing::FakeGameController::SetCoins(FourthDeskPrice - 1);
    ReceptionUpgradeForm& form = Open();
    ASSERT_EQ(form.Receptions().size(), 4u);
    // No table row backs the hire row; a null last entry stands for it, which makes 3 + 1 entries
    // for three desks.
    EXPECT_EQ(form.Receptions().back(), nullptr);
    EXPECT_EQ(form.ScrollView().ItemCount(), 4);
    EXPECT_EQ(TextOf(form.GetNode(), "Frame/Info/TxtStuffCountRow/TxtStuffCount"), "Desks: 3");
    // 60 / 4 + 60 / 3.8 + 60 / 3.6 = 47.46 registrations a minute.
    EXPECT_EQ(TextOf(form.GetNode(), "Frame/Info/TxtEffiencyRow/TxtEffiency"), "47 registrations per minute");
    EXPECT_EQ(TextOf(form.GetNode(), "Frame/Info/TxtIncomeRow/TxtIncome"), "100 coins each");

    const UpgradeItem& second = Row(form, 1);
    EXPECT_EQ(second.Index(), 1);
    EXPECT_EQ(TextOf(second, "TxtTitle"), "Reception Desk 2");
    EXPECT_EQ(TextOf(second, "LevelPanel/TxtLevel"), "Lv.2");
    EXPECT_EQ(TextOf(second, "TxtDetail"), "Registration 3.8 s") << "the desk's own row, not the next desk's";
    EXPECT_EQ(TextOf(second, "BtnUpgrade/TxtCoin"), "1k");

    const UpgradeItem& hire = Row(form, 3);
    EXPECT_EQ(hire.UpgradeInfo(), nullptr);
    EXPECT_EQ(hire.Cost(), FourthDeskPrice);
    EXPECT_EQ(TextOf(hire, "BtnUpgrade/TxtCoin"), "20k");
    EXPECT_EQ(TextOf(hire, "BtnUpgrade/TxtName"), "Hire");
    EXPECT_EQ(TextOf(hire, "TxtDesc"), "Hire a clerk to open a new desk.");
    // A desk not yet hired has neither a level nor a registration time, so both nodes are switched
    // off.
    EXPECT_FALSE(hire.GetNode().Find("LevelPanel")->ActiveSelf());
    EXPECT_FALSE(hire.GetNode().Find("TxtDetail")->ActiveSelf());
    EXPECT_FALSE(hire.CanUpgrade()) << "one coin short";
}

TEST_F(ReceptionUpgradeFormTest, ASaveThatSkipsADeskHiresTheMissingOne) {
    // Desks 0 and 2 without 1. Taking the number of desks as the next index would give 2, which is
    // already hired; the gap has to be found instead.
    controller.school.Receptions = std::vector<ReceptionInfo>{{0, 1}, {2, 1}};
    // Exactly the price: a balance equal to the cost must be enough, and 0 is left.
    Testing::FakeGameController::SetCoins(SecondDeskPrice);
    ReceptionUpgradeForm& form = Open();
    UpgradeItem& hire = Row(form, 2);
    EXPECT_EQ(hire.Index(), 1);
    EXPECT_EQ(TextOf(hire, "TxtTitle"), "Reception Desk 2");
    host.Tap(hire.BtnUpgrade());
    // The missing desk is appended at the end, so the saved list is not ordered by desk index.
    EXPECT_EQ(controller.school.Receptions->back(), (ReceptionInfo{1, 1}));
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), 0);
}

float FrameHeight(const ReceptionUpgradeForm& form) {
    return form.GetNode().Find("Frame")->GetComponent<Engine::RectTransform>()->Size().y;
}

TEST_F(ReceptionUpgradeFormTest, EightDesksLeaveNoHireRowAndScrollInTheFullFrame) {
    HireDesks(8);
    ReceptionUpgradeForm& form = Open();
    ASSERT_EQ(form.Receptions().size(), 8u);
    // A null entry would be a hire row, and with eight desks none may be left.
    for (const DRReception* row : form.Receptions()) EXPECT_NE(row, nullptr);
    EXPECT_EQ(form.ScrollView().ItemCount(), 8);
    EXPECT_FLOAT_EQ(FrameHeight(form), 1400) << "as tall as authored, never taller";
    EXPECT_GT(form.ScrollView().MaxScrollOffset(), 0);
}

// The cue under the list shows while rows lie below its edge, and goes once the
// list is scrolled to its end or everything fits.
TEST_F(ReceptionUpgradeFormTest, TheScrollCueShowsWhileRowsLieBelowTheEdge) {
    HireDesks(5);
    ReceptionUpgradeForm& form = Open();
    host.Frames();
    const Engine::Node* cue = form.GetNode().Find("Frame/ScrollCue");
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(form.ScrollView().ScrollOffset(), 0) << "the list opens at the first desk";
    EXPECT_TRUE(cue->ActiveSelf());
    const Engine::Vector2 list = Testing::ScreenTestHost::ScreenPosition(*form.GetNode().Find("Frame/ScrollView"));
    // The number of turns need not match the list's length; the check after the loop only asks
    // that the list has come to rest at its end.
    for (int turn = 0; turn < 10; ++turn) {
        host.Input({.type = Engine::InputEventType::Scroll, .position = list, .delta = {0, -3}});
        host.Frames(3);
    }
    host.Frames(60);  // the elastic end settles
    ASSERT_NEAR(form.ScrollView().ScrollOffset(), form.ScrollView().MaxScrollOffset(), 1);
    EXPECT_FALSE(cue->ActiveSelf()) << "at the end";
    host.Tap(*form.GetNode().Find("Frame/BtnClose"));
    // The first form must be gone before the school is cut down, so that the next Open() starts
    // from the new desks and the lookup cannot find the old form.
    ASSERT_TRUE(host.FramesUntil([] { return !UIExtension::HasUIForm(GameEntry::UI(), UIFormId::ReceptionUpgradeForm); }));

    // Keeps desk 0 only, which with the hire row makes two rows.
    controller.school.Receptions->resize(1);
    ReceptionUpgradeForm& small = Open();
    host.Frames();
    EXPECT_FALSE(small.GetNode().Find("Frame/ScrollCue")->ActiveSelf()) << "two rows fit";
}

TEST_F(ReceptionUpgradeFormTest, OneDeskShrinksTheFrameToItsTwoRows) {
    HireDesks(1);
    ReceptionUpgradeForm& form = Open();
    // Compared with the authored height of 1400 that eight desks use.
    EXPECT_LT(FrameHeight(form), 1000) << "no panel left mostly empty below two rows";
    EXPECT_EQ(form.ScrollView().MaxScrollOffset(), 0) << "and both rows in sight";
}

TEST_F(ReceptionUpgradeFormTest, HiringADeskSavesItAnnouncesItAndKeepsTheFirstDeskInSight) {
    HireDesks(2);
    // 6100 less the price of 6000 leaves 100, the balance checked after the hold.
    Testing::FakeGameController::SetCoins(ThirdDeskPrice + 100);
    ReceptionUpgradeForm& form = Open();
    ASSERT_EQ(form.ScrollView().ScrollOffset(), 0);
    UpgradeItem& hire = Row(form, 2);
    // Held: the row turns into the new desk at once, whose first upgrade costs
    // more than is left, so the desk is hired once.
    const Engine::Vector2 at = Testing::ScreenTestHost::ScreenPosition(hire.BtnUpgrade());
    host.Press(at);
    host.Frames(10);
    host.Release(at);
    host.Frames();

    ASSERT_EQ(controller.school.Receptions->size(), 3u);
    EXPECT_EQ(controller.school.Receptions->back(), (ReceptionInfo{2, 1}));
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), 100);
    // One entry only, although the button was held for ten frames. The last field tells a hire
    // (true) from an upgrade (false, as in the next test).
    EXPECT_EQ(announced, (std::vector<Announced>{{2, UpgradeType::Reception, -1, true}}));
    // The three desks and the null entry of the next hire row.
    EXPECT_EQ(form.Receptions().size(), 4u);
    EXPECT_EQ(form.ScrollView().ItemCount(), 4);
    EXPECT_EQ(TextOf(form.GetNode(), "Frame/Info/TxtStuffCountRow/TxtStuffCount"), "Desks: 3");
    // If the hire had started a scroll towards the new row, these frames would let it move the
    // offset before it is checked.
    host.Frames(30);
    EXPECT_GT(form.ScrollView().MaxScrollOffset(), 0);
    EXPECT_EQ(form.ScrollView().ScrollOffset(), 0) << "the list stays where the player tapped, the first desk in sight";
    EXPECT_TRUE(form.GetNode().Find("Frame/ScrollCue")->ActiveSelf()) << "the next hire row lies below: the cue says so";
    // Looked up again instead of reusing the earlier reference, so the check holds for whichever
    // item the list now shows at row 2.
    const UpgradeItem& hired = Row(form, 2);
    EXPECT_EQ(TextOf(hired, "BtnUpgrade/TxtName"), "Upgrade");
    EXPECT_EQ(TextOf(hired, "LevelPanel/TxtLevel"), "Lv.1");
    EXPECT_EQ(Row(form, 3).Cost(), FourthDeskPrice) << "the next hire row";
}

TEST_F(ReceptionUpgradeFormTest, UpgradingADeskRefreshesItsRowAndTheTotalsWithoutScrolling) {
    HireDesks(1);
    Testing::FakeGameController::SetCoins(200);
    ReceptionUpgradeForm& form = Open();
    host.Tap(Row(form, 0).BtnUpgrade());
    host.Frames();
    EXPECT_EQ(controller.school.Receptions->front(), (ReceptionInfo{0, 2}));
    EXPECT_EQ(announced, (std::vector<Announced>{{0, UpgradeType::Reception, -1, false}}));
    EXPECT_EQ(TextOf(Row(form, 0), "TxtDetail"), "Registration 3.8 s");
    // 60 / 3.8 = 15.79 is shown as 15: the fraction is dropped, not rounded.
    EXPECT_EQ(TextOf(form.GetNode(), "Frame/Info/TxtEffiencyRow/TxtEffiency"), "15 registrations per minute");
    EXPECT_FALSE(form.ScrollView().IsScrollingToItem());
    EXPECT_EQ(form.ScrollView().ScrollOffset(), 0);
}

TEST_F(ReceptionUpgradeFormTest, TheWheelScrollsTheListAndEscapeClosesOnlyTheTopPopUp) {
    HireDesks(8);
    ReceptionUpgradeForm& form = Open();
    const Engine::Vector2 list = Testing::ScreenTestHost::ScreenPosition(*form.GetNode().Find("Frame/ScrollView"));
    // A negative y delta moves towards the end of the list, so the offset grows from 0.
    host.Input({.type = Engine::InputEventType::Scroll, .position = list, .delta = {0, -3}});
    host.Frames(3);
    EXPECT_GT(form.ScrollView().ScrollOffset(), 0) << "the wheel turned towards the user shows later desks";

    ASSERT_TRUE(UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::RecruitUpgradeForm).has_value());
    ASSERT_TRUE(host.FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::RecruitUpgradeForm); }));
    // Lets the second pop-up settle before the key is pressed.
    host.Frames(20);
    // Down and up are sent with a frame between them, so the press is seen as held for a frame.
    host.Input({.type = Engine::InputEventType::KeyDown, .key = Engine::Key::Back});
    host.Frames();
    host.Input({.type = Engine::InputEventType::KeyUp, .key = Engine::Key::Back});
    ASSERT_TRUE(host.FramesUntil([] { return !UIExtension::HasUIForm(GameEntry::UI(), UIFormId::RecruitUpgradeForm); }));
    // Had the same key press also reached the form below, it would have time to close before the
    // last check.
    host.Frames(20);
    EXPECT_TRUE(UIExtension::HasUIForm(GameEntry::UI(), UIFormId::ReceptionUpgradeForm));
}

class ChineseReceptionUpgradeFormTest : public ReceptionUpgradeFormTest {
protected:
    // The host is a member of the base fixture and is built before this body runs, so the language
    // has to be handed down to the base constructor.
    ChineseReceptionUpgradeFormTest() : ReceptionUpgradeFormTest("zh") {}
};

TEST_F(ChineseReceptionUpgradeFormTest, DesksAreTitledWithChineseNumerals) {
    HireDesks(2);
    ReceptionUpgradeForm& form = Open();
    EXPECT_EQ(TextOf(Row(form, 0), "TxtTitle"), "一号前台");
    EXPECT_EQ(TextOf(Row(form, 1), "TxtTitle"), "二号前台");
    EXPECT_EQ(TextOf(Row(form, 2), "TxtTitle"), "三号前台") << "the hire row names the desk it opens";
    EXPECT_EQ(TextOf(Row(form, 2), "BtnUpgrade/TxtName"), "雇佣");
}

}  // namespace
}  // namespace Korvath
