/*
 * Runs GameController over a real settings store and checks what it saves, what it charges and
 * which mode it leaves standing. Each test builds its harness first and the controller after it,
 * so the controller is destroyed while the settings still exist. Tests of two sessions end the
 * first controller in an inner block, call Restart and build a second one over the same data.
 * Balances are read in two ways: Coins() gives the current value, game.Store() the text already
 * written.
 */
#include "game/flow/GameController.h"

#include "GameHarness.h"
#include "engine/render/GlobalLight.h"
#include "game/modes/battle/BattleMode.h"
#include "game/modes/stealth/AssassinateMode.h"
#include "game/modes/tower/ClimbTowerMode.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/SchoolInfoJson.h"
#include "game/save/SettingExtension.h"
#include "game/school/BusinessMode.h"

#include <gtest/gtest.h>

using namespace Korvath;

namespace {

// Compared as plain text, so key order and spacing count as well as the values. It serves both as
// the result of a first start and as proof that a refused purchase left the save alone.
constexpr const char* NewSchoolJson = R"({"Id":1,"Arenas":[],"Receptions":[{"Index":0,"Level":1}],"Recruit":{"Level":1}})";

double Coins() { return SettingExtension::GetCoinCount(GameEntry::Setting()); }

// A mode that records what the controller does with it.
class ProbeMode final : public BaseMode {
public:
    // The callback runs inside the controller's switch, which lets a test act at that moment. It
    // may be left out: OnEnter tests it first, because calling an empty std::function throws.
    ProbeMode(bool ready, std::function<void()> onEnter = {}) : m_Ready(ready), m_OnEnter(std::move(onEnter)) {}
    [[nodiscard]] GameModeKind Kind() const override { return GameModeKind::None; }
    [[nodiscard]] bool Ready() const override { return m_Ready; }
    // Public so that a test can read it through a raw pointer after the controller has taken
    // ownership of the mode.
    int updates = 0;

private:
    void OnEnter(const std::any&) override {
        if (m_OnEnter) m_OnEnter();
    }
    void OnUpdate(float, float) override { ++updates; }

    bool m_Ready;
    std::function<void()> m_OnEnter;
};

}  // namespace

TEST(GameController, FirstStartSeedsTheSaveAndTheSecondStartLoadsIt) {
    Testing::GameHarness game("controller-starts");
    {
        GameController controller;
        EXPECT_EQ(Coins(), 1000);
        EXPECT_EQ(SettingExtension::GetJadeCoin(GameEntry::Setting()), 10);
        EXPECT_EQ(game.Store().GetInt("GameVersion", 0), 1);
        EXPECT_EQ(game.Store().GetString("SchoolInfo_1"), NewSchoolJson);
        // 1000 - 250.456 = 749.544, which the two saved decimals cut to the 749.54 expected after
        // the restart. The third decimal is there to show that rounding.
        controller.AddCoin(-250.456);
        controller.AddArena(std::make_unique<ArenaInfo>(ArenaInfo::Create(0, ArenaType::Dart)).get());
    }
    game.Restart();
    GameController controller;
    EXPECT_EQ(Coins(), 749.54) << "the second start keeps the coins (saved as \"0.##\")";
    ASSERT_TRUE(controller.SchoolState());
    EXPECT_EQ(controller.School().Arenas->size(), 1u);
    EXPECT_TRUE(controller.SaveDamages().empty());
    EXPECT_TRUE(game.errors.empty());
}

TEST(GameController, RemovingAllSettingsMakesTheNextStartAFirstStart) {
    Testing::GameHarness game("controller-reset");
    {
        GameController controller;
        controller.AddCoin(500);
        // The 500 coins were added just before, and the controller is still alive here. If the end
        // of the session wrote 1500 back, the next start would not find an empty save and the 1000
        // below would fail.
        GameEntry::Setting().RemoveAllSettings();
    }
    game.Restart();
    GameController controller;
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(game.Store().GetString("SchoolInfo_1"), NewSchoolJson);
}

TEST(GameController, AddArenaReplacesTheSlotAndMovesItToTheEnd) {
    Testing::GameHarness game("controller-arena");
    GameController controller;
    // Slot 0 is filled twice with slot 1 in between: Dart in 0, Fireball in 1, then Double in 0.
    // The list must end as Fireball, Double, so a replaced slot loses its old place. Naming
    // std::pair on the first entry fixes the element type for the bare braces after it.
    for (const auto& [slot, type] : {std::pair{0, ArenaType::Dart}, {1, ArenaType::Fireball}, {0, ArenaType::Double}}) {
        const ArenaInfo arena = ArenaInfo::Create(slot, type);
        controller.AddArena(&arena);
    }
    // A null arena must change nothing; the size of 2 checked below covers this call too.
    controller.AddArena(nullptr);
    const auto saved = std::get<SchoolInfo>(SchoolInfoJson::Read(game.Store().GetString("SchoolInfo_1")));
    ASSERT_EQ(saved.Arenas->size(), 2u);
    EXPECT_EQ((*saved.Arenas)[0].Type, ArenaType::Fireball);
    EXPECT_EQ((*saved.Arenas)[1].Index, 0);
    EXPECT_EQ((*saved.Arenas)[1].Type, ArenaType::Double);
    EXPECT_EQ(saved, controller.School());
}

TEST(GameController, APurchaseTakesThePriceAndSavesTheSchoolOrDoesNothing) {
    Testing::GameHarness game("controller-purchase");
    GameController controller;
    // 1000 - 700.01 = 299.99, one hundredth short of the price.
    controller.AddCoin(-700.01);  // recruiting level 2 costs 300
    EXPECT_EQ(controller.Execute(SchoolCommand::Recruit()), CommandResult::TooExpensive) << "more than the saved coins";
    EXPECT_EQ(Coins(), 299.99);
    EXPECT_EQ(game.Store().GetString("SchoolInfo_1"), NewSchoolJson);
    // Brings the balance to exactly 300, so the next purchase shows that a price equal to the
    // balance is accepted and leaves "0".
    controller.AddCoin(0.01);
    EXPECT_EQ(controller.Execute(SchoolCommand::Recruit()), CommandResult::Done);
    EXPECT_EQ(game.Store().GetString("CoinCount"), "0");
    EXPECT_EQ(std::get<SchoolInfo>(SchoolInfoJson::Read(game.Store().GetString("SchoolInfo_1"))).Recruit->Level, 2);
}

// A fee waits in memory for its write; the moments a player could lose it at
// each write it: a purchase carries it, a pause writes it, and so does the end
// of the session.
TEST(GameController, FeesAreReadAtOnceAndWrittenByAPurchaseAPauseAndTheEnd) {
    Testing::GameHarness game("controller-fees");
    // Reads the stored text directly, past any balance still in memory. It captures only the
    // harness, so it also works after the controller is gone.
    const auto saved = [&] { return game.Store().GetString("CoinCount"); };
    {
        GameController controller;
        controller.AddCoin(-200);  // 800, in memory
        ASSERT_EQ(saved(), "1000") << "not written at once";
        // 800 - 300 = 500. A price taken from the stored 1000 would have left 700 and lost the
        // fee.
        EXPECT_EQ(controller.Execute(SchoolCommand::Recruit()), CommandResult::Done) << "the fee counts before its write";
        EXPECT_EQ(saved(), "500") << "the purchase carried the fee";
        EXPECT_EQ(Coins(), 500);

        controller.AddCoin(40);
        EXPECT_EQ(saved(), "500");
        controller.OnPresenceChanged(true);
        EXPECT_EQ(saved(), "540") << "a paused game may be killed";
        controller.OnPresenceChanged(false);

        controller.AddCoin(2.5);
        // Two fees instead of one of 5, because the balance between them matters: 540 + 2.5 =
        // 542.5 is what the last good copy must hold at the end, not the 540 written by the pause.
        controller.AddCoin(2.5);
        EXPECT_EQ(Coins(), 545);
    }
    EXPECT_EQ(saved(), "545") << "the end of the session";
    EXPECT_EQ(game.Store().GetString("CoinCount.LastGood"), "542.5") << "the last good copy as every write left it";
}

TEST(GameController, SwitchesModesAndTracksTheResourceBar) {
    Testing::GameHarness game("controller-modes");
    GameController controller;
    int progress = 0;
    controller.SetProgressCallback([&] { ++progress; });
    auto& light = GameEntry::Scene().Root().CreateChild("Global Light").AddComponent<Engine::GlobalLight>();
    // Set away from 1 so that the value read after OnEnter proves the controller changed it.
    light.SetIntensity(0.5f);
    GameEntry::FindSceneObjects();
    controller.OnEnter({});
    EXPECT_EQ(light.Intensity(), 1);
    ASSERT_NE(dynamic_cast<BusinessMode*>(controller.GameMode()), nullptr);
    EXPECT_EQ(IGameController::Instance(), &controller) << "the screens reach this controller";
    EXPECT_EQ(controller.CurrentMode(), GameModeKind::Business);
    EXPECT_EQ(controller.GetReceptionIncome(), 100);
    EXPECT_FALSE(controller.SourceBarFormSerialId()) << "the bar answers on a later frame";
    game.Frames(3);
    ASSERT_TRUE(controller.SourceBarFormSerialId());
    EXPECT_EQ(progress, 1) << "the opened bar is the last loading step";

    // One switch and the state expected three frames after it. The light is the global light's
    // intensity, which only the assassinate row expects dimmed.
    struct Step {
        void (GameController::*enter)();
        bool (*isMode)(BaseMode*);
        bool barOpen;
        double receptionIncome;
        float light;
    };
    // The typed null pointer only carries T to the generic lambda. The inner lambda captures
    // nothing, so the plus sign can turn it into the plain function pointer that Step stores.
    const auto is = []<typename T>(T*) { return +[](BaseMode* m) { return dynamic_cast<T*>(m) != nullptr; }; };
    // The order matters, since each row starts from the mode the row before it left. The last row
    // relies on the battle being entered just above it.
    const Step steps[] = {
        {&GameController::EnterClimbTowerMode, is((ClimbTowerMode*)nullptr), false, 0, 1},
        {&GameController::EnterBusinessMode, is((BusinessMode*)nullptr), true, 100, 1},
        {&GameController::EnterAssassinateMode, is((AssassinateMode*)nullptr), true, 0, 0.23f},
        {&GameController::EnterBusinessMode, is((BusinessMode*)nullptr), true, 100, 1},
        {&GameController::EnterBattleMode, is((BattleMode*)nullptr), true, 0, 1},
        // From one mini-game the switch to another returns to the school.
        {&GameController::EnterAssassinateMode, is((BusinessMode*)nullptr), true, 100, 1},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // Through a local copy: g++ 12 with -fsanitize=undefined miscompiles a call
        // through a member-function pointer read straight from the table.
        void (GameController::*enter)() = steps[i].enter;
        (controller.*enter)();
        game.Frames(3);
        EXPECT_TRUE(steps[i].isMode(controller.GameMode())) << "step " << i;
        EXPECT_EQ(controller.SourceBarFormSerialId().has_value(), steps[i].barOpen) << "step " << i;
        EXPECT_EQ(GameEntry::UI().HasUIForm("Assets/Game/UI/UIMain/SourceBarForm.template.json"), steps[i].barOpen) << "step " << i;
        EXPECT_EQ(controller.GetReceptionIncome(), steps[i].receptionIncome) << "step " << i;
        EXPECT_FLOAT_EQ(light.Intensity(), steps[i].light) << "step " << i;
    }
    // The mode and the school state are gone when this returns, while the bar's form is checked
    // one frame later.
    controller.OnLeave(true);
    EXPECT_EQ(controller.GameMode(), nullptr);
    EXPECT_FALSE(controller.SchoolState());
    game.Frames(1);
    EXPECT_FALSE(GameEntry::UI().HasUIForm("Assets/Game/UI/UIMain/SourceBarForm.template.json"));
}

TEST(GameController, DropsASwitchAskedForWhileSwitchingAndUpdatesOnlyAReadyMode) {
    Testing::GameHarness game("controller-switching");
    GameController controller;
    bool sawSwitching = false;
    // Asks for the battle from inside the probe's own OnEnter, while the first switch is still
    // under way.
    auto reentrant = std::make_unique<ProbeMode>(true, [&] {
        sawSwitching = controller.SwitchingMode();
        controller.EnterBattleMode();
    });
    // Taken before the move below, which leaves the unique_ptr empty.
    ProbeMode* probe = reentrant.get();
    controller.EnterMode(std::move(reentrant), {});
    EXPECT_TRUE(sawSwitching);
    EXPECT_EQ(controller.GameMode(), probe) << "the switch asked for from OnEnter was dropped";
    EXPECT_FALSE(controller.SwitchingMode());
    controller.OnUpdate(0.1f, 0.1f);
    EXPECT_EQ(probe->updates, 1);

    auto notReady = std::make_unique<ProbeMode>(false);
    ProbeMode* idle = notReady.get();
    controller.EnterMode(std::move(notReady), {});
    for (int i = 0; i < 3; ++i) controller.OnUpdate(0.1f, 0.1f);
    EXPECT_EQ(idle->updates, 0);
}

TEST(GameController, WithoutTheBarTemplateTheSchoolStillRunsAndTheProgressWaits) {
    Testing::GameHarness game("controller-nobar");
    GameController controller;
    int progress = 0;
    controller.SetProgressCallback([&] { ++progress; });
    // A group the table names but the game lacks stands for a bar that cannot open.
    auto& forms = *GameEntry::DataTable().GetDataTable<DRUIForm>();
    std::string error;
    // The row has to be replaced before OnEnter, which is what asks for the bar.
    ASSERT_TRUE(forms.ParseText("\t5\tMissingBar\tBar\tFalse\tFalse\n", "UIForm", error)) << error;
    controller.OnEnter({});
    game.Frames(3);
    EXPECT_NE(dynamic_cast<BusinessMode*>(controller.GameMode()), nullptr);
    EXPECT_FALSE(controller.SourceBarFormSerialId());
    EXPECT_EQ(progress, 0) << "the last loading step comes only from an opened bar";
    EXPECT_FALSE(game.errors.empty());
    // Both switches happen with no bar form and no serial id, so changing modes must not depend on
    // having one.
    controller.EnterAssassinateMode();
    controller.EnterBusinessMode();
    EXPECT_NE(dynamic_cast<BusinessMode*>(controller.GameMode()), nullptr);
}
