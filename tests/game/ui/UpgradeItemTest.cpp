/*
 * Drives the upgrade row of an opened pop-up with simulated taps and holds, and checks what is
 * spent, which level results, what the row shows and what is announced. Each test sets the coins,
 * and where needed the school data, before the form opens, then works the button and reads back
 * the controller and the row's nodes. The controller's executed list serves as the count of
 * purchases: a refused press must leave it as it was. The arena test fills the same row object
 * with other data through OnShow.
 */
#include "FakeGameController.h"
#include "UpgradeScreenHelpers.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/data/DRArena.h"
#include "game/data/DRUI.h"
#include "game/save/ArenaAttribute.h"
#include "game/ui/LongPressButton.h"
#include "game/ui/RecruitUpgradeForm.h"
#include "game/ui/UpgradeItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace Korvath {
namespace {

// Prices of the first recruiting levels in the shipped Recruit table.
constexpr double Level1Price = 300, Level2Price = 600, Level3Price = 1200;

using Announced = Testing::UpgradeRecorder::Announced;

// The recruit screen's row is the upgrade row under test; other kinds of
// upgrade are shown in the same row object.
class UpgradeItemTest : public ::testing::Test {
protected:
    // Returns once the pop-up's opening animation is complete, so a tap that follows meets a
    // settled layout.
    UpgradeItem& OpenRow() { return *Testing::OpenPopup<RecruitUpgradeForm>(host, UIFormId::RecruitUpgradeForm).Item(); }
    static std::string TextOf(const UpgradeItem& item, const char* path) { return Testing::TextAt(item.GetNode(), path); }
    // A node under a hidden parent counts as hidden too. The path must exist, since the result of
    // Find is dereferenced at once.
    static bool Shown(const UpgradeItem& item, const char* path) { return item.GetNode().Find(path)->ActiveInHierarchy(); }
    int RecruitLevel() const { return controller.school.Recruit->Level; }

    Testing::ScreenTestHost host;
    Testing::FakeGameController controller;
    // Subscribes through GameEntry::Event() while it is constructed, so it is declared after host
    // and controller and destroyed before them.
    Testing::UpgradeRecorder upgrades;
    std::vector<Announced>& announced = upgrades.announced;
};

TEST_F(UpgradeItemTest, HoldingTheButtonBuysLevelAfterLevelUntilTheBalanceRunsOut) {
    // 300 + 600 + 1200 + 50 = 2150 coins, which pay for levels 2, 3 and 4 and leave 50.
    Testing::FakeGameController::SetCoins(Level1Price + Level2Price + Level3Price + 50);
    UpgradeItem& item = OpenRow();
    EXPECT_EQ(TextOf(item, "TxtTitle"), "Recruiting");
    EXPECT_EQ(TextOf(item, "LevelPanel/TxtLevel"), "Lv.1");
    EXPECT_EQ(TextOf(item, "TxtDetail"), "+5 trainees/min") << "14.6 - 10 rounds to 5";
    EXPECT_EQ(TextOf(item, "BtnUpgrade/TxtCoin"), "300");
    EXPECT_EQ(TextOf(item, "BtnUpgrade/TxtName"), "Upgrade");

    const Engine::Vector2 at = Testing::ScreenTestHost::ScreenPosition(item.BtnUpgrade());
    host.Press(at);
    std::vector<int> boughtAt;
    for (int frame = 0; frame < 30; ++frame) {
        // Comparing the size on both sides of a single frame tells whether that frame bought a
        // level.
        const int before = static_cast<int>(controller.executed.size());
        host.Frames();
        if (static_cast<int>(controller.executed.size()) != before) boughtAt.push_back(frame);
        EXPECT_LE(static_cast<int>(controller.executed.size()) - before, 1) << "one level per repeat";
    }
    host.Release(at);
    // Frames after the release give a purchase that wrongly went on the chance to show up in the
    // level and balance below.
    host.Frames(2);

    // At 30 frames a second the press frame already counts, so the first repeat
    // comes 0.1 s after it; a firing frame counts nothing, so later repeats come
    // every fourth frame.
    EXPECT_EQ(boughtAt, (std::vector<int>{0, 3, 7})) << "the fourth level costs more than is left";
    EXPECT_EQ(RecruitLevel(), 4);
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), 50);
    // A recruit upgrade is announced with -1 for both index and attribute, unlike the arena
    // upgrade further down.
    EXPECT_EQ(announced, (std::vector<Announced>(3, {-1, UpgradeType::Recruit, -1, false})));
    EXPECT_EQ(TextOf(item, "LevelPanel/TxtLevel"), "Lv.4");
    EXPECT_FALSE(item.CanUpgrade()) << "greyed once the balance is below the price";
    EXPECT_FALSE(item.LongPress().Interactable);
}

TEST_F(UpgradeItemTest, ExactlyThePriceBuysAndAnyLessSpendsNothing) {
    Testing::FakeGameController::SetCoins(Level1Price - 1);
    UpgradeItem& item = OpenRow();
    EXPECT_FALSE(item.CanUpgrade());
    host.Tap(item.BtnUpgrade());
    // Even a button that still looks pressable takes nothing it cannot cover.
    item.LongPress().Interactable = true;
    // Setting Interactable by hand gets past the greyed button, so this tap proves that the
    // purchase itself checks the balance.
    host.Tap(item.BtnUpgrade());
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), Level1Price - 1);
    EXPECT_EQ(RecruitLevel(), 1);
    EXPECT_EQ(static_cast<int>(controller.executed.size()), 0);

    // 299 + 1 = 300, exactly the price. The row is already open, and the frame after this lets it
    // take up the new balance.
    controller.AddCoin(1, false);
    host.Frames();
    ASSERT_TRUE(item.CanUpgrade()) << "coins earned while open enable the row";
    host.Tap(item.BtnUpgrade());
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), 0);
    EXPECT_EQ(RecruitLevel(), 2);
    EXPECT_FALSE(item.CanUpgrade());
    EXPECT_TRUE(item.GetNode().Find("ParticleLevelUp")->GetComponent<Engine::ParticleSystem>()->IsAlive()) << "the level-up burst";
}

TEST_F(UpgradeItemTest, AFacilityRowWaitsForItsTeachingIncomeLevelWhateverTheCoins) {
    // Far more than the upgrade costs, so only the level condition can be what blocks it.
    Testing::FakeGameController::SetCoins(1e9);
    controller.school.Arenas = std::vector<ArenaInfo>{ArenaInfo::Create(0, ArenaType::Dart)};
    UpgradeItem& item = OpenRow();
    const auto* count = GameEntry::DataTable().GetDataTable<DRArena>()->GetDataRow(
        [](const DRArena& r) { return r.BuildId() == 1 && r.Attribute() == ArenaAttribute::Count && r.Level() == 1; });
    const auto* ui = GameEntry::DataTable().GetDataTable<DRUI>()->GetDataRow([](const DRUI& r) { return r.SubType() == 101; });
    ASSERT_NE(count, nullptr);
    ASSERT_NE(ui, nullptr);
    // The expected text and the level set later both rest on this 5; a changed table stops the
    // test here.
    ASSERT_EQ(count->Condition(), 5);
    // The aliasing constructor with an empty owner makes a shared_ptr that points at the table's
    // row without owning it, so dropping it never deletes the row. The table must therefore
    // outlive its use by the item.
    const auto show = [&] { item.OnShow(0, UpgradeType::Arena, std::shared_ptr<const IUpgradeInfo>(std::shared_ptr<const IUpgradeInfo>{}, count), *ui); };

    show();
    EXPECT_TRUE(item.ShowShowCondition());
    EXPECT_FALSE(item.CanUpgrade());
    ASSERT_TRUE(Shown(item, "TxtRequire"));
    EXPECT_EQ(TextOf(item, "TxtRequire"), "Needs income Lv.5");
    item.LongPress().Interactable = true;
    host.Tap(item.BtnUpgrade());
    EXPECT_EQ(static_cast<int>(controller.executed.size()), 0) << "blocked even when pressed";

    // Level 5 against a condition of 5: reaching the level is enough, it need not be passed. The
    // row is then shown again to take up the change.
    controller.school.Arenas->front().Update(ArenaAttribute::TeachingIncome, 5);
    show();
    EXPECT_FALSE(Shown(item, "TxtRequire"));
    ASSERT_TRUE(item.CanUpgrade());
    host.Tap(item.BtnUpgrade());
    EXPECT_EQ(controller.school.Arenas->front().GetAttributeInfo(ArenaAttribute::Count)->Level, 2);
    EXPECT_EQ(announced, (std::vector<Announced>{{0, UpgradeType::Arena, ArenaAttribute::Count, false}}));
}

TEST_F(UpgradeItemTest, TheTopLevelShowsTheMaximumPanelInsteadOfTheButton) {
    Testing::FakeGameController::SetCoins(1e12);
    // One below the top level of 25, set before the row opens, so a single tap reaches the
    // maximum.
    controller.school.Recruit = RecruitInfo{24};
    UpgradeItem& item = OpenRow();
    EXPECT_TRUE(Shown(item, "BtnUpgrade"));
    host.Tap(item.BtnUpgrade());
    EXPECT_EQ(RecruitLevel(), 25);
    EXPECT_FALSE(Shown(item, "BtnUpgrade"));
    EXPECT_TRUE(Shown(item, "PanelMaxLevel"));
    EXPECT_FALSE(Shown(item, "TxtDetail"));
    EXPECT_EQ(TextOf(item, "LevelPanel/TxtLevel"), "Lv.25");
    // A tap on the button now hidden must buy nothing, so the count stays at the one purchase made
    // above.
    host.Tap(item.BtnUpgrade());
    EXPECT_EQ(static_cast<int>(controller.executed.size()), 1);
}

}  // namespace
}  // namespace Korvath
