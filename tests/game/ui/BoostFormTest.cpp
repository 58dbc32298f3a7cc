// The boosts pop-up over the real session, as a player taps it: a boost bought
// with jade, one earned by a reward video (the desktop bridge answers it as
// --ads succeed does), and rows that cannot be bought greyed.
#include "UpgradeScreenHelpers.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/save/SettingExtension.h"
#include "game/ui/BoostForm.h"

#include <gtest/gtest.h>

namespace Korvath {
namespace {

// The school has one Dart arena and 25 jade, enough for the 20 jade boost but not for a further
// one at 10.
class BoostFormTest : public ::testing::Test {
protected:
    BoostFormTest() {
        // The session has to be open before the arena can be added to its school.
        GameController& session = host.OpenSession();
        session.SchoolState()->AddArena(ArenaInfo::Create(0, ArenaType::Dart));
        SettingExtension::SetJadeCoin(GameEntry::Setting(), 25);
    }
    // Finds a button by the boost's row and the node name, BtnJade for paying or BtnVideo for
    // watching.
    static Engine::Node& Button(const BoostForm& form, AdType kind, const char* which) { return *form.Row(kind)->Find(which); }
    static bool Pressable(const BoostForm& form, AdType kind, const char* which) {
        return Button(form, kind, which).GetComponent<Engine::Button>()->Interactable();
    }
    static std::string Detail(const BoostForm& form, AdType kind) { return Testing::TextAt(*form.Row(kind), "TxtDetail"); }

    // Initialised before the constructor body runs, so the ad answer is already fixed when the
    // session opens.
    Testing::GameTestHost host{{.tables = Testing::ScreenTables, .terms = true, .name = "korvath-boost-form", .ads = Engine::DesktopAdAnswer::Succeed}};
};

TEST_F(BoostFormTest, JadeBuysABoostAVideoEarnsOneAndTheRowsSayWhatRuns) {
    BoostForm& form = Testing::OpenPopup<BoostForm>(host, UIFormId::BoostForm);
    GameController& session = host.Session();
    EXPECT_EQ(Testing::TextAt(Button(form, AdType::DoubleIncome, "BtnJade"), "Label"), "20");
    EXPECT_EQ(Detail(form, AdType::DoubleIncome), "Coins count twice, 30 min.");
    EXPECT_TRUE(Pressable(form, AdType::DoubleIncome, "BtnJade"));

    host.Tap(Button(form, AdType::DoubleIncome, "BtnJade"));
    host.Frames(2);
    // 25 - 20 = 5 jade are left. That is below the 10 of the other boost, so its jade button greys
    // while its video button stays usable.
    EXPECT_EQ(session.Jade(), 5);
    EXPECT_TRUE(session.Boosts().Active(BoostKind::DoubleIncome));
    EXPECT_EQ(Detail(form, AdType::DoubleIncome), "30:00 left");
    EXPECT_FALSE(Pressable(form, AdType::MoreRecruit, "BtnJade")) << "10 jade, 5 left";
    EXPECT_TRUE(Pressable(form, AdType::MoreRecruit, "BtnVideo"));

    host.Tap(Button(form, AdType::MoreRecruit, "BtnVideo"));
    // The reward arrives some frames after the tap, so the boost is awaited for up to 60 frames
    // instead of being checked at once.
    ASSERT_TRUE(host.FramesUntil([&] { return session.Boosts().Active(BoostKind::MoreRecruit); }, 60)) << "the video was watched";
    EXPECT_EQ(session.Jade(), 5) << "a video costs no jade";
    // The boost must also have reached the settings store, not just the running session. The
    // stored text is printed on failure.
    EXPECT_EQ(host.Store().GetString("Boosts").find("MoreRecruit") != std::string::npos, true) << host.Store().GetString("Boosts");
}

TEST_F(BoostFormTest, AWatchedWindfallGreysItsRowAndTheRowSaysWhenTheNextComes) {
    BoostForm& form = Testing::OpenPopup<BoostForm>(host, UIFormId::BoostForm);
    GameController& session = host.Session();
    ASSERT_TRUE(Pressable(form, AdType::Windfall, "BtnVideo"));
    // Read before the tap, because the reward is recognised by the coins rising above this amount.
    const double before = session.Coins();
    host.Tap(Button(form, AdType::Windfall, "BtnVideo"));
    ASSERT_TRUE(host.FramesUntil([&] { return session.Coins() > before; }, 60)) << "the video was watched";
    host.Frames(2);
    // The windfall pays at once, so its row counts down to the next one instead of showing time
    // left.
    EXPECT_EQ(Detail(form, AdType::Windfall), "The next in 30:00");
    EXPECT_FALSE(Pressable(form, AdType::Windfall, "BtnVideo"));
    EXPECT_FALSE(Pressable(form, AdType::Windfall, "BtnJade"));
    EXPECT_TRUE(Pressable(form, AdType::DoubleIncome, "BtnVideo")) << "the other boosts are still there";
}

}  // namespace
}  // namespace Korvath
