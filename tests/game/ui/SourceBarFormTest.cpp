/*
 * Opens the resource bar over a fake game controller and checks what it shows and which modes its
 * buttons ask for. Tests change saved settings, controller fields or the screen's shape, step a
 * frame where the bar learns of the change through the event bus or its own update, and read the
 * texts and rectangles back. The fixture leaves opening to the test body, and the boost test at
 * the end builds its own host. The canvas's screen is shared by the whole process, so a test that
 * sets it also resets it.
 */
#include "../../engine/prefs/FullDisk.h"
#include "FakeGameController.h"
#include "ScreenTestHost.h"

#include "engine/render/ScreenFit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/setting/SettingManager.h"
#include "framework/event/EventManager.h"
#include "game/save/SettingExtension.h"
#include "game/session/IGameController.h"
#include "game/session/events/TownOpenedEventArgs.h"
#include "game/ui/SourceBarForm.h"
#include "game/ui/UIExtension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvath {
namespace {

class SourceBarFormTest : public ::testing::Test {
protected:
    // Called by the test and not from SetUp, so balances, the controller's state or the screen can
    // be prepared before the bar first reads them. Until it has succeeded bar is null and the
    // helpers below cannot be used.
    void Open() {
        ASSERT_TRUE(UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SourceBarForm, static_cast<IGameController*>(&controller)));
        ASSERT_TRUE(host.FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SourceBarForm); }));
        bar = &UIExtension::GetUIForm(GameEntry::UI(), UIFormId::SourceBarForm)->GetNode();
    }
    const Engine::Node& Node(const char* path) const { return *bar->Find(path); }
    std::string TextOf(const char* path) const { return Node(path).GetComponent<Engine::Text>()->GetText(); }

    Testing::ScreenTestHost host;
    Testing::FakeGameController controller;
    Engine::Node* bar = nullptr;
};

TEST_F(SourceBarFormTest, ShowsTheSavedBalancesInTheAmountFormat) {
    GameEntry::Setting().SetString("CoinCount", "1500");
    GameEntry::Setting().SetString("JadeCoin", "12.5");
    Open();
    EXPECT_EQ(TextOf("Top/Coin/TxtCoin"), "1.5k");
    EXPECT_EQ(TextOf("Top/Jade/TxtJadeCoin"), "12.5");
    EXPECT_EQ(TextOf("Top/Reputation/TxtReputation"), "0") << "nothing saved yet";

    // Tops the saved 1500 up to exactly 2500000, which shows as 2.5m.
    controller.AddCoin(2500000 - 1500, false);
    host.Frames();
    EXPECT_EQ(TextOf("Top/Coin/TxtCoin"), "2.5m") << "the bar hears earnings";
    // 12.5 + 86.5 makes 99. The balance changes at once, but the bar keeps its old text until the
    // frame delivers the event.
    EXPECT_TRUE(controller.EarnJade(86.5));
    EXPECT_EQ(TextOf("Top/Jade/TxtJadeCoin"), "12.5") << "an announcement is heard at the bus's next delivery";
    host.Frames();
    EXPECT_EQ(TextOf("Top/Jade/TxtJadeCoin"), "99");
    EXPECT_TRUE(controller.SpendJade(9));
    // After spending 9 the balance is 90, so 90.5 is refused by half a coin and must leave both
    // the text and the saved value at 90.
    EXPECT_FALSE(controller.SpendJade(90.5)) << "more than there is";
    host.Frames();
    EXPECT_EQ(TextOf("Top/Jade/TxtJadeCoin"), "90");
    EXPECT_EQ(GameEntry::Setting().GetString("JadeCoin"), "90");
}

TEST_F(SourceBarFormTest, ShowsTheSchoolsTownAndWhatItsReputationMultipliesFeesByAndFollowsAMove) {
    Open();
    EXPECT_EQ(TextOf("Town/TxtTown"), "Millbrook");
    EXPECT_EQ(TextOf("Town/TxtFactor"), "Fees ×1");

    // What the move's command leaves, then its announcement.
    controller.school = SchoolInfo::Create(2);
    SettingExtension::SetReputation(GameEntry::Setting(), 15);
    // Fired after the school and the reputation are in place, so whatever the bar reads when the
    // frame delivers the event is already the new town's.
    GameEntry::Event().Fire(TownOpenedEventArgs::Fill(2, 15));
    host.Frames();
    EXPECT_EQ(TextOf("Town/TxtTown"), "Stonehaven");
    EXPECT_EQ(TextOf("Town/TxtFactor"), "Fees ×2.5");
    EXPECT_EQ(TextOf("Top/Reputation/TxtReputation"), "15");
}

TEST_F(SourceBarFormTest, TellsThePlayerWhileProgressCannotBeSavedAndWhy) {
    Open();
    const Engine::Node& notice = Node("SaveNotice");
    EXPECT_FALSE(notice.ActiveSelf());
    {
        // Writes fail for as long as this object lives; the end of the block makes the disk usable
        // again.
        const Testing::FullDisk full;
        GameEntry::Setting().SetString("CoinCount", "1234");  // income on a full disk
        host.Frames();
        // Fatal, because without a recorded failure the checks on the notice would prove nothing.
        ASSERT_TRUE(GameEntry::Setting().SaveFailure().has_value());
        EXPECT_TRUE(notice.ActiveSelf());
        // Either wording is accepted, as the simulated failure may be reported as a full storage
        // or as one that cannot be written.
        const std::string told = TextOf("SaveNotice/Text");
        EXPECT_TRUE(told == "Cannot save: the storage is full." || told == "Cannot save: the storage cannot be written.") << told;
    }
    // The notice goes once a later save succeeds, so another write and a frame are needed after
    // the disk recovers.
    GameEntry::Setting().SetString("CoinCount", "1235");
    host.Frames();
    EXPECT_FALSE(notice.ActiveSelf()) << "saving works again";
}

// One tap: the button's path, the mode the controller is in beforehand, and the single mode the
// tap must enter.
struct SwitchCase {
    const char* button;
    GameModeKind from;
    GameModeKind expected;
};

TEST_F(SourceBarFormTest, EachSwitchEntersItsModeFromTheSchoolAndReturnsFromAnyOther) {
    const SwitchCase cases[] = {
        {"Switches/BtnSwitch", GameModeKind::Business, GameModeKind::Battle},
        {"Switches/BtnSwitch", GameModeKind::Battle, GameModeKind::Business},
        {"Switches/BtnSwitchTower", GameModeKind::Business, GameModeKind::ClimbTower},
        {"Switches/BtnSwitchTower", GameModeKind::ClimbTower, GameModeKind::Business},
        {"Switches/SwitchAssassinateButton", GameModeKind::Business, GameModeKind::Assassinate},
        {"Switches/SwitchAssassinateButton", GameModeKind::Assassinate, GameModeKind::Business},
        // From one mini-game, another's switch goes back to the school first.
        {"Switches/SwitchAssassinateButton", GameModeKind::Battle, GameModeKind::Business},
        {"Switches/BtnSwitch", GameModeKind::Assassinate, GameModeKind::Business},
    };
    Open();
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from mode " + std::to_string(static_cast<int>(c.from)));
        // The bar stays open through all the cases, so it has to go by the mode at the time of the
        // tap. Clearing entered makes the comparison prove exactly one request per tap.
        controller.mode = c.from;
        controller.entered.clear();
        host.Tap(Node(c.button));
        EXPECT_EQ(controller.entered, std::vector<GameModeKind>{c.expected});
    }
}

TEST_F(SourceBarFormTest, SwitchesTappedDuringASwitchAreDropped) {
    controller.staysSwitching = true;
    Open();
    // The first tap, made from the school, enters Battle; the three that follow must add nothing,
    // whether they repeat that button or use another.
    for (const char* button : {"Switches/BtnSwitch", "Switches/BtnSwitch", "Switches/SwitchAssassinateButton", "Switches/BtnSwitchTower"})
        host.Tap(Node(button));
    EXPECT_EQ(controller.entered, std::vector<GameModeKind>{GameModeKind::Battle});
}

// The rectangle of a node on the screen, in design pixels.
Engine::Rect OnScreen(const Engine::Node& node) {
    const Engine::Rect r = node.GetComponent<Engine::RectTransform>()->GetRect();
    // The rectangle is relative to the node's own origin, so its lower corner is moved into canvas
    // space. Width and height are taken over unchanged, which holds for nodes that are not scaled
    // or rotated.
    const Engine::Vector2 lo = Engine::Canvas::ToCanvasSpace(node).Apply({r.x, r.y});
    return {lo.x, lo.y, r.width, r.height};
}

TEST_F(SourceBarFormTest, OnATallPhoneWithACutoutTheBarHugsTheSafeTopAndTheSwitchesTheSafeBottom) {
    // 20:9 with a camera cutout of 90 px and rounded corners taking 60 px below.
    Engine::Canvas::SetScreen(Engine::ScreenFit::For(1080, 2400, {0, 90, 0, 60}));
    Open();
    const Engine::Rect form = OnScreen(*bar);
    EXPECT_FLOAT_EQ(form.height, 2400) << "the form spans the real screen";
    const Engine::Rect top = OnScreen(Node("Top"));
    // Heights count upwards from the bottom: 2400 less the 90 px cutout and a margin of 24 puts
    // the bar's top edge at 2286.
    EXPECT_FLOAT_EQ(top.YMax(), 2400 - 90 - 24) << "right under the cutout, not a tenth down the screen";
    EXPECT_FLOAT_EQ(top.width, 1080 - 32);
    const Engine::Rect switches = OnScreen(Node("Switches"));
    EXPECT_FLOAT_EQ(switches.y, 60 + 16) << "above the rounded corners";
    EXPECT_FLOAT_EQ(switches.Center().x, 540);
    // Turning to a plain 3:4 tablet lays it out again at once.
    Engine::Canvas::SetScreen(Engine::ScreenFit::For(1536, 2048));
    // The 1536 by 2048 screen becomes 1440 by 1920 design pixels, a factor of 0.9375 on both
    // sides, and with no insets just the margins remain: 1896 for the top edge and 1408 for the
    // width.
    EXPECT_FLOAT_EQ(OnScreen(Node("Top")).YMax(), 1920 - 24);
    EXPECT_FLOAT_EQ(OnScreen(Node("Top")).width, 1440 - 32);
    // Puts the shared screen back to its default, or later tests in this process would be laid out
    // for the tablet.
    Engine::Canvas::SetScreen({});
}

}  // namespace
}  // namespace Korvath

namespace Korvath {
namespace {

TEST(SourceBarBoosts, TheBoostButtonShowsEachRunningBoostWithItsTimeLeftAndOpensTheBoosts) {
    Testing::ScreenTestHost host;
    Testing::FakeGameController controller;
    ASSERT_TRUE(UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SourceBarForm, static_cast<IGameController*>(&controller)));
    ASSERT_TRUE(host.FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SourceBarForm); }));
    Engine::Node& button = *UIExtension::GetUIForm(GameEntry::UI(), UIFormId::SourceBarForm)->GetNode().Find("BtnBoost");
    const auto label = [&] { return button.Find("Label")->GetComponent<Engine::Text>()->GetText(); };
    EXPECT_EQ(label(), "Boost");
    controller.boosts.Grant(BoostKind::DoubleIncome);
    controller.boosts.Grant(BoostKind::MoreRecruit);
    (void)controller.boosts.Tick(62.5);
    // Runs slightly more than a second, so a label refreshed once a second has caught up.
    host.Seconds(1.1f);
    // 28:58 is 1738 seconds, which is 30 minutes less the 62.5 ticked, rounded up from 1737.5. In
    // the same way 18:58 is 20 minutes less 62.5 seconds.
    EXPECT_EQ(label(), "Income ×2 28:58\nTrainees ×2 18:58");
    // The mode is set directly and nothing is announced, so the bar has to look at it during its
    // frame to hide the button.
    controller.mode = GameModeKind::Battle;
    host.Frames();
    EXPECT_FALSE(button.ActiveInHierarchy()) << "a mini-game's own buttons stay clear";
    controller.mode = GameModeKind::Business;
    // The button must be visible again before it can be tapped, which takes this frame.
    host.Frames();
    host.Tap(button);
    EXPECT_TRUE(host.FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::BoostForm); }));
}

}  // namespace
}  // namespace Korvath
