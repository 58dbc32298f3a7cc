/*
 * Drives the arena upgrade screen through taps and frames and checks what it shows against the
 * school behind it. The fixture puts one Dart arena with plenty of coins into a fake controller
 * and records the announced decorations. A test sets the arena's levels first, then opens the
 * screen and reads its nodes by path. The checks follow the income track from a purchase to a
 * reached milestone, the claimed treasure and the next target. The restart test builds its own
 * host and two real controllers instead, because it depends on what was saved.
 */
#include "FakeGameController.h"
#include "ScreenTestHost.h"

#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DRDecorate.h"
#include "game/data/DRIncome.h"
#include "game/flow/GameController.h"
#include "game/session/events/ApplyDecorationEventArgs.h"
#include "game/save/ArenaAttribute.h"
#include "game/ui/ArenaUpgradeForm.h"
#include "game/ui/RefusalFeedback.h"
#include "game/save/IncomeEstimate.h"
#include "game/ui/UIExtension.h"
#include "game/session/UpgradeFormData.h"
#include "game/ui/UpgradeItem.h"
#include "game/util/LocalizationExtensions.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace Korvath {
namespace {

// The shipped Dart arena: milestones at income levels 10 and 25 with the
// decorations 1 (floor) and 2 (wall); its facility row waits for income level 5.
constexpr int DartFloor = 1, DartWall = 2;

// Tests share one arena at index 0, reached through Dart(). Levels are changed on it directly
// before Open, which skips the purchases that would otherwise lead there.
class ArenaUpgradeFormTest : public ::testing::Test {
protected:
    ArenaUpgradeFormTest() {
        // Stores the arena index and decoration id as a pair, so a test can check how often a
        // claim was announced as well as which one it was.
        m_Subscription = GameEntry::Event().Subscribe<ApplyDecorationEventArgs>([this](const ApplyDecorationEventArgs& applied) {
            this->applied.emplace_back(applied.Index, applied.DecorateId);
        });
        // Dart() dereferences this optional and takes its first element, so the list has to be
        // filled before a test calls it.
        controller.school.Arenas = std::vector<ArenaInfo>{ArenaInfo::Create(0, ArenaType::Dart)};
        // With this many coins a refused purchase points to a rule other than price. Tests about
        // the price set their own amount.
        Testing::FakeGameController::SetCoins(1e9);
    }

    ArenaInfo& Dart() { return controller.school.Arenas->front(); }
    int Level(int attribute) { return Dart().GetAttributeInfo(attribute)->Level; }

    // Returns once the form exists and reports its show as completed. The checks are EXPECT
    // because ASSERT needs a function returning void; a failed open is therefore recorded and the
    // code goes on to use the form.
    ArenaUpgradeForm& Open() {
        EXPECT_TRUE(UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ArenaUpgradeForm, UpgradeFormData(0, UpgradeType::Arena)).has_value());
        EXPECT_TRUE(host.FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::ArenaUpgradeForm); }));
        auto& form = *static_cast<ArenaUpgradeForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::ArenaUpgradeForm));
        EXPECT_TRUE(host.FramesUntil([&] { return form.ShowCompleted(); }));
        return form;
    }
    // Closes the way a player does, with a press and a release of Back and a frame between them,
    // then waits until the UI no longer has the form.
    void Close(ArenaUpgradeForm& form) {
        host.Input({.type = Engine::InputEventType::KeyDown, .key = Engine::Key::Back});
        host.Frames();
        host.Input({.type = Engine::InputEventType::KeyUp, .key = Engine::Key::Back});
        EXPECT_TRUE(host.FramesUntil([] { return !UIExtension::HasUIForm(GameEntry::UI(), UIFormId::ArenaUpgradeForm); }));
        (void)form;
    }
    static std::string TextAt(const ArenaUpgradeForm& form, const char* path) {
        return form.GetNode().Find(path)->GetComponent<Engine::Text>()->GetText();
    }
    // Asks for activity in the hierarchy, so a node also counts as hidden when one of its parents
    // is switched off.
    static bool Shown(const ArenaUpgradeForm& form, const char* path) { return form.GetNode().Find(path)->ActiveInHierarchy(); }
    static float Fill(const ArenaUpgradeForm& form) {
        return form.GetNode().Find("Frame/Track/ProgressFrame/ImgProgress")->GetComponent<Engine::Image>()->FillAmount();
    }
    static std::string LevelText(const ArenaUpgradeForm& form) { return TextAt(form, "Frame/Track/ProgressFrame/TxtLevel"); }
    // Finds a row by attribute rather than position and skips items that carry no upgrade info. A
    // missing row is recorded as a failure and the first item is returned, since a reference is
    // needed; the list must not be empty.
    static UpgradeItem& Row(const ArenaUpgradeForm& form, int attribute) {
        for (UpgradeItem* item : form.Items())
            if (item->UpgradeInfo() != nullptr && item->UpgradeInfo()->Attribute() == attribute) return *item;
        ADD_FAILURE() << "no row for attribute " << attribute;
        return *form.Items().front();
    }
    void Buy(const ArenaUpgradeForm& form, int attribute) { host.Tap(Row(form, attribute).BtnUpgrade()); }
    // Waits for the reached milestone's treasure on the open panel.
    bool TreasureWaits(const ArenaUpgradeForm& form) {
        return host.FramesUntil([&] { return form.TreasureClaimable(); }) && Shown(form, "Frame/PanelUnlock");
    }

    // Members are built in this order and before the constructor body, so the host exists before
    // the controller and before the body subscribes to events.
    Testing::ScreenTestHost host;
    Testing::FakeGameController controller;
    std::vector<std::pair<int, int>> applied;

private:
    // Declared last and so destroyed first, before the list that its handler writes to.
    Framework::EventSubscription m_Subscription;
};

TEST_F(ArenaUpgradeFormTest, BuyingIncomeToAMilestoneClaimsItsDecorationOnceAndConfirmingShowsTheNext) {
    // Two purchases short of the milestone at 10, so the test sees one ordinary level and then the
    // one that reaches it.
    Dart().Update(ArenaAttribute::TeachingIncome, 8);
    ArenaUpgradeForm& form = Open();
    EXPECT_EQ(TextAt(form, "Frame/TitleBar/TxtTitle"), "Dart Arena");
    EXPECT_EQ(form.Items().size(), 3u) << "the Dart rows only";
    EXPECT_EQ(LevelText(form), "8/10");
    // The bar measures the stretch between two milestones: (8 - 1) / (10 - 1) = 7/9, not 8/10 as
    // the text beside it might suggest.
    EXPECT_FLOAT_EQ(Fill(form), 7.0f / 9.0f) << "counted from the milestone at 1";
    EXPECT_TRUE(Shown(form, "Frame/BtnTreasure"));
    EXPECT_FALSE(form.TreasureClaimable());
    EXPECT_EQ(TextAt(form, "Frame/Track/TxtIncomeUpgrade"), "A treasure waits at income Lv.10");
    // Kept as a copy, because the label is rewritten by the purchase and only the change is
    // checked, not an exact figure.
    const std::string incomeBefore = TextAt(form, "Frame/Header/TxtIncomeRow/TxtIncome");

    Buy(form, ArenaAttribute::TeachingIncome);
    EXPECT_EQ(Level(ArenaAttribute::TeachingIncome), 9);
    EXPECT_EQ(LevelText(form), "9/10");
    EXPECT_NE(TextAt(form, "Frame/Header/TxtIncomeRow/TxtIncome"), incomeBefore) << "the figure follows the purchase";
    EXPECT_FALSE(Shown(form, "Frame/PanelUnlock"));

    Buy(form, ArenaAttribute::TeachingIncome);
    ASSERT_TRUE(TreasureWaits(form));
    EXPECT_EQ(LevelText(form), "10/10");
    // The track stays full at the reached milestone. It moves to the next stretch only after the
    // panel is confirmed further down.
    EXPECT_FLOAT_EQ(Fill(form), 1);
    EXPECT_FALSE(Shown(form, "Frame/Track/TxtIncomeUpgrade"));
    EXPECT_EQ(TextAt(form, "Frame/PanelUnlock/Box/TxtDesc"), "Polished plank floor for the dart arena.");
    EXPECT_EQ(TextAt(form, "Frame/PanelUnlock/Box/TxtDesc2"), "Income ×2");
    EXPECT_FALSE(Shown(form, "Frame/PanelUnlock/Box/BtnComfirm")) << "the treasure is claimed first";
    EXPECT_TRUE(Shown(form, "Frame/PanelUnlock/Box/TxtTapHint")) << "the waiting chest says to tap it";
    EXPECT_EQ(TextAt(form, "Frame/PanelUnlock/Box/TxtTapHint"), "Tap the chest to open it!");

    // The same node is tapped three times: to claim, again straight after, and once more when the
    // confirm button has appeared. Only the first tap may announce and store a decoration.
    Engine::Node& treasure = *form.GetNode().Find("Frame/BtnTreasure");
    host.Tap(treasure);
    EXPECT_FALSE(Shown(form, "Frame/PanelUnlock/Box/TxtTapHint")) << "the hint goes with the tap";
    host.Tap(treasure);
    ASSERT_TRUE(host.FramesUntil([&] { return Shown(form, "Frame/PanelUnlock/Box/BtnComfirm"); }));
    host.Tap(treasure);
    EXPECT_EQ(applied, (std::vector<std::pair<int, int>>{{0, DartFloor}})) << "announced once";
    ASSERT_EQ(Dart().Decorations->size(), 1u);
    EXPECT_EQ(Dart().Decorations->front().Id, DartFloor);

    host.Tap(*form.GetNode().Find("Frame/PanelUnlock/Box/BtnComfirm"));
    ASSERT_TRUE(host.FramesUntil([&] { return !Shown(form, "Frame/PanelUnlock"); }));
    // Two more frames pass after the panel has gone before the track is read.
    host.Frames(2);
    EXPECT_EQ(LevelText(form), "10/25");
    // The stretch now runs from 10 to 25, so level 10 gives (10 - 10) / (25 - 10) = 0.
    EXPECT_FLOAT_EQ(Fill(form), 0);
    EXPECT_EQ(TextAt(form, "Frame/Track/TxtIncomeUpgrade"), "A treasure waits at income Lv.25");
    EXPECT_TRUE(Shown(form, "Frame/BtnTreasure"));
    EXPECT_FALSE(form.TreasureClaimable());
    EXPECT_EQ(Dart().Decorations->size(), 1u);
}

TEST_F(ArenaUpgradeFormTest, ThePriceTagUnderTheTreasureBuysEveryLevelUpToItWhenTheCoinsCoverIt) {
    Dart().Update(ArenaAttribute::TeachingIncome, 7);
    // Quoted at level 7, before anything is bought, so the price covers levels 8, 9 and 10
    // together.
    const std::optional<CommandQuote> jump = SchoolCommands::Quote(controller.school, SchoolCommand::UpgradeToMilestone(0));
    ASSERT_TRUE(jump.has_value());
    // The saved coins keep cents: whole coins are what a player has.
    const double enough = std::ceil(jump->price);
    // Rounding up and taking one off always lands below the price. A price of 1234.5, for example,
    // gives enough = 1235: 1234 coins fall short, while 1235 cover it and leave 0.5.
    Testing::FakeGameController::SetCoins(enough - 1);
    ArenaUpgradeForm& form = Open();
    Engine::Node& tag = *form.GetNode().Find("Frame/BtnMilestone");
    ASSERT_TRUE(tag.ActiveInHierarchy());
    EXPECT_EQ(tag.Find("TxtCoin")->GetComponent<Engine::Text>()->GetText(), LocalizationExtensions::FormatFloatValue(jump->price));
    host.Tap(tag);
    EXPECT_EQ(Level(ArenaAttribute::TeachingIncome), 7) << "a coin short buys nothing";

    // The coins change while the screen is open, so frames run before the same tag is tapped
    // again.
    Testing::FakeGameController::SetCoins(enough);
    host.Frames(2);
    host.Tap(tag);
    EXPECT_EQ(Level(ArenaAttribute::TeachingIncome), 10);
    // What remains is the fraction added by rounding up. The comparison allows a cent because
    // these are floating-point amounts.
    EXPECT_NEAR(controller.Coins(), enough - jump->price, 0.01);
    ASSERT_TRUE(TreasureWaits(form)) << "the milestone's treasure, as after buying the levels one by one";
    EXPECT_FALSE(tag.ActiveInHierarchy()) << "no tag under a treasure reached";
}

// A school that earns says how long its income needs for the row tapped.
TEST_F(ArenaUpgradeFormTest, ATapOnAnUpgradeTheCoinsDoNotCoverSaysHowLongTheIncomeNeeds) {
    Testing::FakeGameController::SetCoins(0);
    ArenaUpgradeForm& form = Open();
    // Open waits for ShowCompleted only. This test also waits for the frame's entry tween before
    // it taps a row.
    const Engine::TweenAnimation* frameIn = Engine::TweenAnimation::Find(form.GetNode(), "Frame_In");
    ASSERT_TRUE(host.FramesUntil([&] { return frameIn->IsComplete(); }));
    UpgradeItem& row = Row(form, ArenaAttribute::TeachingSpeed);
    const int before = Level(ArenaAttribute::TeachingSpeed);
    Buy(form, ArenaAttribute::TeachingSpeed);
    EXPECT_EQ(Level(ArenaAttribute::TeachingSpeed), before) << "nothing bought";
    const Engine::Node* note = RefusalFeedback::Note(row.BtnUpgrade());
    ASSERT_NE(note, nullptr);
    const double perSecond = IncomeEstimate::CoinsPerSecond(controller.school);
    ASSERT_GT(perSecond, 0) << "a dart arena earns";
    // Computed from the same inputs the screen has: the row's cost, zero coins and the school's
    // income. The wait is rounded up, so a cost of 90 at 4 coins a second would give 23 seconds,
    // not 22.5.
    const auto wait = RefusalFeedback::SecondsUntilAffordable(row.Cost(), 0, perSecond);
    ASSERT_TRUE(wait.has_value());
    EXPECT_EQ(note->Find("Text")->GetComponent<Engine::Text>()->GetText(),
              "Not enough coins: affordable in " + RefusalFeedback::WaitText(*wait));
    Close(form);
}

TEST_F(ArenaUpgradeFormTest, AnIndexWithoutAnArenaClosesTheScreen) {
    // The only arena has index 0, so 5 finds none. Opening still succeeds, and the form appears
    // before it closes itself.
    ASSERT_TRUE(UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ArenaUpgradeForm, UpgradeFormData(5, UpgradeType::Arena)).has_value());
    // Waiting for the form to appear has to come first; the wait for its absence could otherwise
    // be met before it was ever there.
    EXPECT_TRUE(host.FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::ArenaUpgradeForm); }));
    EXPECT_TRUE(host.FramesUntil([] { return !UIExtension::HasUIForm(GameEntry::UI(), UIFormId::ArenaUpgradeForm); }));
    ArenaUpgradeForm& form = Open();
    EXPECT_EQ(form.Index(), 0) << "the screen opens again for a built arena";
    EXPECT_EQ(form.Items().size(), 3u);
}

// Over the real controller and the settings store: the claim is in the save that
// the next start reads.
TEST(ArenaUpgradeFormRestart, AClaimedTreasureIsNotOfferedAgainAfterARestart) {
    Testing::ScreenTestHost host;
    std::vector<int> applied;
    // The subscription lives through both controllers, so an announcement repeated after the
    // restart would be counted too.
    const Framework::EventSubscription subscription = GameEntry::Event().Subscribe<ApplyDecorationEventArgs>([&](const ApplyDecorationEventArgs& e) {
        applied.push_back(e.DecorateId);
    });
    // Looks the form up anew on each call, since it is opened once under each controller.
    const auto open = [&] {
        EXPECT_TRUE(UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ArenaUpgradeForm, UpgradeFormData(0, UpgradeType::Arena)).has_value());
        EXPECT_TRUE(host.FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::ArenaUpgradeForm); }));
        auto* form = static_cast<ArenaUpgradeForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::ArenaUpgradeForm));
        EXPECT_TRUE(host.FramesUntil([&] { return form->ShowCompleted(); }));
        return form;
    };
    {
        // The inner scope destroys the first controller before the second is built. The host stays
        // alive around both, and with it the stored settings.
        GameController controller;
        ArenaInfo dart = ArenaInfo::Create(0, ArenaType::Dart);
        // Exactly at the milestone with nothing claimed, so the treasure is on offer as soon as
        // the screen opens.
        dart.Update(ArenaAttribute::TeachingIncome, 10);
        controller.SchoolState()->Arenas = std::vector<ArenaInfo>{dart};
        controller.SchoolState()->Save();
        ArenaUpgradeForm* form = open();
        ASSERT_TRUE(host.FramesUntil([&] { return form->TreasureClaimable(); }));
        host.Tap(*form->GetNode().Find("Frame/BtnTreasure"));
        EXPECT_EQ(applied, std::vector<int>{DartFloor});
        // Closed at once, before the panel is confirmed.
        form->Close();
        host.Frames();
    }
    // Gets no arena from the test, so the one found below, with its decoration, must come from the
    // save.
    GameController restarted;
    const ArenaInfo* dart = restarted.School().GetArena(0);
    ASSERT_NE(dart, nullptr);
    ASSERT_TRUE(dart->Decorations.has_value());
    EXPECT_EQ(dart->Decorations->size(), 1u);
    ArenaUpgradeForm* again = open();
    // An offer that should not come needs time in which it could, so thirty frames pass before the
    // checks.
    host.Frames(30);
    EXPECT_FALSE(again->GetNode().Find("Frame/PanelUnlock")->ActiveSelf());
    EXPECT_FALSE(again->TreasureClaimable());
    // With the milestone at 10 claimed, the track aims at the next one although the level is still
    // 10.
    EXPECT_EQ(again->Track().target, 25);
    EXPECT_EQ(applied.size(), 1u);
}

TEST_F(ArenaUpgradeFormTest, UnclaimedMilestonesAreOfferedOneByOneEvenAfterClosingTheScreen) {
    // Level 26 has passed the milestones at 10 and 25, which leaves two treasures waiting.
    Dart().Update(ArenaAttribute::TeachingIncome, 26);
    ArenaUpgradeForm& form = Open();
    ASSERT_TRUE(TreasureWaits(form));
    // The text is held at the milestone on offer, 10, although the arena's income level is 26.
    EXPECT_EQ(LevelText(form), "10/10") << "the oldest first";
    Close(form);
    EXPECT_TRUE(applied.empty());

    ArenaUpgradeForm& again = Open();
    // Each pair holds the decoration to claim and the track text after confirming. Claiming the
    // floor moves on to the waiting treasure at 25, shown as 25/25; claiming the wall leaves none
    // waiting, so the real level appears against the next target, 26/50.
    for (const auto& [decoration, next] : {std::pair{DartFloor, "25/25"}, std::pair{DartWall, "26/50"}}) {
        ASSERT_TRUE(TreasureWaits(again));
        host.Tap(*again.GetNode().Find("Frame/BtnTreasure"));
        ASSERT_TRUE(host.FramesUntil([&] { return Shown(again, "Frame/PanelUnlock/Box/BtnComfirm"); }));
        EXPECT_EQ(applied.back(), std::pair(0, decoration));
        host.Tap(*again.GetNode().Find("Frame/PanelUnlock/Box/BtnComfirm"));
        ASSERT_TRUE(host.FramesUntil([&, expected = next] { return LevelText(again) == expected; })) << next;
    }
    EXPECT_EQ(applied.size(), 2u);
    EXPECT_FALSE(Shown(again, "Frame/PanelUnlock"));
}

TEST_F(ArenaUpgradeFormTest, TheFacilityRowWaitsForItsIncomeLevelAndOtherPurchasesLeaveTheTrackAlone) {
    // One level below what the facility row requires, so a single income purchase opens it.
    Dart().Update(ArenaAttribute::TeachingIncome, 4);
    ArenaUpgradeForm& form = Open();
    UpgradeItem& count = Row(form, ArenaAttribute::Count);
    EXPECT_FALSE(count.CanUpgrade()) << "income level 5 is required, coins or not";
    EXPECT_TRUE(count.GetNode().Find("TxtRequire")->ActiveInHierarchy());
    Buy(form, ArenaAttribute::Count);
    EXPECT_EQ(Level(ArenaAttribute::Count), 1);
    // The figure shown is one above the attribute's level: level 1 reads 2/6 and level 2 reads
    // 3/6.
    EXPECT_EQ(TextAt(form, "Frame/Header/TxtFacilityCountRow/TxtFacilityCount"), "Facilities 2/6");

    Buy(form, ArenaAttribute::TeachingIncome);
    EXPECT_TRUE(Row(form, ArenaAttribute::Count).CanUpgrade()) << "income level 5 reached";
    Buy(form, ArenaAttribute::Count);
    EXPECT_EQ(Level(ArenaAttribute::Count), 2);
    EXPECT_EQ(TextAt(form, "Frame/Header/TxtFacilityCountRow/TxtFacilityCount"), "Facilities 3/6");

    EXPECT_EQ(TextAt(form, "Frame/Header/TxtTimeRow/TxtTime"), "Training 12 s");
    Buy(form, ArenaAttribute::TeachingSpeed);
    // One level of teaching speed takes 3.5 percent off: 12 x 0.965 = 11.58.
    EXPECT_EQ(TextAt(form, "Frame/Header/TxtTimeRow/TxtTime"), "Training 11.58 s");
    EXPECT_EQ(LevelText(form), "5/10") << "only teaching income moves the track";
    EXPECT_FALSE(Shown(form, "Frame/PanelUnlock"));
}

TEST_F(ArenaUpgradeFormTest, WithEveryMilestonePassedTheTreasureIsGone) {
    // The highest Dart level is read from the income table, so the test follows the table when
    // levels are added to it.
    int last = 0;
    for (const DRIncome* row : GameEntry::DataTable().GetDataTable<DRIncome>()->GetAllDataRows())
        if (row->Type() == ArenaType::Dart) last = std::max(last, row->Lv());
    Dart().Update(ArenaAttribute::TeachingIncome, last);
    // Claimed oldest first, as the treasure gives them: a later one of a type takes the earlier one's slot.
    for (const DRDecorate* d : GameEntry::DataTable().GetDataTable<DRDecorate>()->GetAllDataRows()) {
        if (d->ArenaType() != ArenaType::Dart) continue;
        // Both the level and the claims are needed: at the last level with unclaimed decorations
        // the screen would still offer treasures, oldest first.
        ASSERT_TRUE(Dart().AddDecoration(*d));
    }
    ArenaUpgradeForm& form = Open();
    host.Frames(30);
    // The same argument fills both places, so a last level of 100, for example, reads 100/100.
    EXPECT_EQ(LevelText(form), fmt::format("{0}/{0}", last));
    EXPECT_FLOAT_EQ(Fill(form), 1);
    EXPECT_FALSE(Shown(form, "Frame/BtnTreasure"));
    EXPECT_FALSE(Shown(form, "Frame/Track/TxtIncomeUpgrade"));
}

}  // namespace
}  // namespace Korvath
