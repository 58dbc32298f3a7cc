// Opening the next town's school: refused before the goal, one durable write
// and one announcement when done (the old school's saved text untouched, a fresh
// school in the next town, reputation multiplying the new school's fees), the
// town kept over a restart, and a damaged or unknown town key put right like
// any damaged saved value.
#include "../flow/GameHarness.h"

#include "framework/event/EventManager.h"
#include "game/balance/SchoolOffers.h"
#include "game/flow/GameController.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/save/SchoolInfoJson.h"
#include "game/save/SettingExtension.h"
#include "game/school/BusinessMode.h"
#include "game/session/SchoolCommands.h"
#include "game/session/Towns.h"
#include "game/session/events/CoinChangedEventArgs.h"
#include "game/session/events/TownOpenedEventArgs.h"
#include "game/ui/BuildForm.h"
#include "game/ui/BuildFormData.h"
#include "game/ui/UIExtension.h"
#include "game/util/LocalizationExtensions.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"

#include "engine/input/InputEvent.h"
#include "engine/render/GlobalLight.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <array>

namespace Korvath {
namespace {

// Everything the screens offer, bought until nothing is left (prices aside).
SchoolInfo FullyBuiltSchool(int town) {
    // Takes the first offer and applies it to a copy until the list is empty. The limit of 20000
    // rounds ends the loop even if some offer never ran out. It needs loaded tables, so it can run
    // only inside a started game.
    SchoolInfo school = SchoolInfo::Create(town);
    constexpr std::array plots{0, 1, 2};
    for (int i = 0; i < 20000; ++i) {
        const std::vector<Offer> offers = SchoolOffers::List(school, plots);
        if (offers.empty()) break;
        school = SchoolOffers::After(school, offers.front());
    }
    return school;
}

// The fixture is itself the host, which lets one test stop the game and start it again over the
// same store.
class TownRun : public ::testing::Test, public Testing::GameTestHost {
protected:
    TownRun() : GameTestHost({.name = "korvath-towns"}, false) {}
    // Runs after a failed assertion too, so a test that breaks off halfway does not leave its game
    // running.
    void TearDown() override { Stop(); }

    // A saved game in town 1 with the given school and the reputation of towns before.
    void Save(const SchoolInfo& school, double reputation = 0) {
        // A fatal failure inside Start would return only from Start. The wrapper makes this
        // function return as well, before it touches settings that may not exist.
        ASSERT_NO_FATAL_FAILURE(Start());
        auto& settings = GameEntry::Setting();
        // Written while the game runs and followed by a stop, so the next Play finds it as a saved
        // game. No current town is saved here, and the game then opens town 1.
        SettingExtension::SetSchoolInfo(settings, school.Id, &school);
        SettingExtension::SetCoinCount(settings, 5000);
        SettingExtension::SetReputation(settings, reputation);
        SettingExtension::SetGameVersion(settings, 1);
        Stop();
    }
    void Play() {
        ASSERT_NO_FATAL_FAILURE(StartLikeTheExecutable(9));
        ASSERT_NO_FATAL_FAILURE(UntilSchoolStands());
    }
    void UntilSchoolStands() {
        // In early frames there may be no session, or one without its business mode, so each
        // pointer is tested before the next call uses it. The resource bar comes last: only when
        // it is there can a test act on the school.
        ASSERT_TRUE(FramesUntil([] {
            const GameController* session = GameController::Current();
            return session != nullptr && session->Mode<BusinessMode>() != nullptr && session->Mode<BusinessMode>()->Ready() &&
                   session->SourceBarFormSerialId();
        }));
    }
    static GameController& Session() { return GameController::Instance(); }
    // The session's school made the fully built one of town (over the tables the
    // running game loaded), saved as a purchase saves it.
    static SchoolInfo Build(int town) {
        // Puts the school into the session directly, with no price paid and no event sent, and
        // saves it so that store and memory agree. The returned copy serves as the expected value
        // after the session has moved on.
        SchoolInfo school = FullyBuiltSchool(town);
        Session().SchoolState() = school;
        SettingExtension::SetSchoolInfo(GameEntry::Setting(), town, &school);
        return school;
    }
};

TEST_F(TownRun, ANewSchoolIsRefusedTheNextTownWhateverTheCoins) {
    SchoolInfo school = SchoolInfo::Create(1);
    school.AddArena(ArenaInfo::Create(0, ArenaType::Dart));
    ASSERT_NO_FATAL_FAILURE(Save(school));
    ASSERT_NO_FATAL_FAILURE(Play());
    // With this many coins the refusal can only come from the goal, not from the price.
    Session().AddCoin(1e15);
    const std::string saved = Store().GetString("SchoolInfo_1");
    EXPECT_EQ(Session().Execute(SchoolCommand::NextTown()), CommandResult::NotOffered);
    EXPECT_EQ(Session().School(), school);
    // Missing keys matter as much as unchanged ones: a refused move may not leave a half-made
    // second town for the next start to find.
    EXPECT_FALSE(Store().HasKey("CurrentTown"));
    EXPECT_FALSE(Store().HasKey("SchoolInfo_2"));
    EXPECT_EQ(Store().GetString("SchoolInfo_1"), saved);
}

TEST_F(TownRun, TheNextTownStartsFreshKeepsTheOldSchoolAndPaysItsFeesTimesTheReputation) {
    // Begins with reputation 5, so the test can tell adding to it from replacing it.
    ASSERT_NO_FATAL_FAILURE(Save(SchoolInfo::Create(1), 5));
    ASSERT_NO_FATAL_FAILURE(Play());
    const SchoolInfo old = Build(1);
    ASSERT_TRUE(Towns::GoalReached(old)) << Towns::CoinsPerMinute(old) << " coins a minute";
    // Taken after the full school was saved and before the move, together with its good copy,
    // since a move that saved the old school again could alter either text.
    const std::string oldText = Store().GetString("SchoolInfo_1");
    const std::string oldCopy = Store().GetString("SchoolInfo_1.LastGood");
    int opened = 0;
    const auto listening = GameEntry::Event().Subscribe<TownOpenedEventArgs>([&](const TownOpenedEventArgs& e) {
        ++opened;
        EXPECT_EQ(e.Town, 2);
    });
    ASSERT_EQ(Session().Execute(SchoolCommand::NextTown()), CommandResult::Done);
    // The town event is delivered by running frames, so the count is read only after them.
    Frames(2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Session().School(), SchoolInfo::Create(2));
    EXPECT_EQ(Store().GetString("SchoolInfo_1"), oldText) << "the old school is kept byte for byte";
    EXPECT_EQ(Store().GetString("SchoolInfo_1.LastGood"), oldCopy);
    EXPECT_EQ(Store().GetString("SchoolInfo_2"), SchoolInfoJson::Write(SchoolInfo::Create(2)));
    EXPECT_EQ(Store().GetString("CurrentTown"), "2");
    // The sum is worked out from the old school, as the session already holds the new one. A total
    // of at least 15 means the town itself earned at least 10.
    const double reputation = 5 + Towns::ReputationEarned(old);
    EXPECT_NEAR(Session().Reputation(), reputation, 0.01);
    EXPECT_GE(reputation, 15) << "at least the goal's worth";
    // The 5000 coins saved at the start do not come along; the new town begins with its own fixed
    // sum.
    EXPECT_EQ(Session().Coins(), Towns::StartCoins());
    ASSERT_NO_FATAL_FAILURE(UntilSchoolStands());
    EXPECT_EQ(Session().Mode<BusinessMode>() != nullptr, true);

    // A dart arena in the new town; its first fee (a registration) is multiplied.
    ASSERT_EQ(Session().Execute(SchoolCommand::Build(0, ArenaType::Dart)), CommandResult::Done);
    const double before = Session().Coins();
    std::vector<double> changes;
    // Each entry in changes is the difference from the balance before it. Since last starts after
    // the arena was paid for, the first entry is the first fee and not the price of the build.
    double last = before;
    const auto coins = GameEntry::Event().Subscribe<CoinChangedEventArgs>([&] {
        changes.push_back(Session().Coins() - last);
        last = Session().Coins();
    });
    // Pupils come in their own time, so the wait allows up to 60 * 120 = 7200 frames and ends at
    // the first change.
    ASSERT_TRUE(FramesUntil([&] { return !changes.empty(); }, 60 * 120)) << "nobody registered";
    EXPECT_NEAR(changes.front(), BusinessMode::ReceptionIncome * Towns::IncomeFactor(Session().Reputation()), 0.01);

    // The restart plays the new town.
    Stop();
    // The game is started again from the store alone, so town 2 and its one arena must have been
    // saved, and saved without damage.
    ASSERT_NO_FATAL_FAILURE(Play());
    EXPECT_EQ(Session().School().Id, 2);
    EXPECT_TRUE(Session().SaveDamages().empty());
    EXPECT_EQ(Session().School().Arenas->size(), 1u);
}

TEST_F(TownRun, TheBuildScreenTellsTheGoalAndItsButtonMovesOnlyOnceItIsEarned) {
    ASSERT_NO_FATAL_FAILURE(Save(SchoolInfo::Create(1)));
    ASSERT_NO_FATAL_FAILURE(Play());
    // Opens the form and waits up to 120 frames for its opening to finish, because its texts and
    // buttons are read straight afterwards. The result is null if no such form appeared, which the
    // callers check.
    const auto open = [this]() -> BuildForm* {
        (void)UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BuildForm, BuildFormData(0));
        BuildForm* form = nullptr;
        (void)FramesUntil([&] {
            form = dynamic_cast<BuildForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::BuildForm));
            return form != nullptr && form->ShowCompleted();
        }, 120);
        return form;
    };
    // The touch begins and ends in different frames at the same point, so the button sees a full
    // tap. The ten frames after it let the command and its events run.
    const auto tap = [this](const Engine::Node& node) {
        auto& input = App().Services().Input();
        const Engine::Vector2 at = ScreenPosition(node);
        input.Enqueue({.type = Engine::InputEventType::TouchBegan, .position = at});
        Frames(1);
        input.Enqueue({.type = Engine::InputEventType::TouchEnded, .position = at});
        Frames(10);
    };
    BuildForm* form = open();
    ASSERT_NE(form, nullptr);
    const Engine::Node* line = form->GetNode().Find("Frame/TownLine");
    const Engine::Node* button = form->GetNode().Find("Frame/BtnTown");
    ASSERT_TRUE(line != nullptr && button != nullptr);
    // Copied as a string, since the form it comes from is closed before the test ends.
    const std::string told = line->GetComponent<Engine::Text>()->GetText();
    EXPECT_NE(told.find(GameEntry::Localization().GetText("UI.Town.2")), std::string::npos) << told;
    EXPECT_NE(told.find(LocalizationExtensions::FormatFloatValue(Towns::GoalCoinsPerMinute)), std::string::npos) << told;
    EXPECT_FALSE(button->ActiveInHierarchy()) << "nothing to tap before the goal";
    // The form is closed and opened again around the change of school, because Build sends no
    // event that an open form could react to.
    GameEntry::UI().CloseAllLoadedUIForms();
    Frames(30);

    (void)Build(1);
    form = open();
    ASSERT_NE(form, nullptr);
    // Looked up again: the earlier pointer belongs to the form that was closed.
    button = form->GetNode().Find("Frame/BtnTown");
    ASSERT_TRUE(button->ActiveInHierarchy());
    tap(*button);
    EXPECT_EQ(Session().School(), SchoolInfo::Create(2));
    EXPECT_EQ(Store().GetString("CurrentTown"), "2");
    EXPECT_TRUE(FramesUntil([] { return !UIExtension::HasUIForm(GameEntry::UI(), UIFormId::BuildForm); }, 120)) << "the screen closes after the move";
    // The new town is the same art in its own light.
    ASSERT_NE(GameEntry::GlobalLight(), nullptr);
    EXPECT_EQ(GameEntry::GlobalLight()->GetColor(), Towns::Tint(2));
    // Without this the colour check above would also pass if the light had never changed.
    EXPECT_NE(Towns::Tint(2), Towns::Tint(1));
}

TEST_F(TownRun, TheLastTownHasNoNextTown) {
    ASSERT_NO_FATAL_FAILURE(Save(SchoolInfo::Create(1)));
    ASSERT_NO_FATAL_FAILURE(Play());
    // The session was started in town 1 and is simply given a finished school of town 4. With the
    // goal reached, the refusal can only mean that no town follows.
    const SchoolInfo last = Build(4);
    ASSERT_TRUE(Towns::GoalReached(last));
    EXPECT_EQ(Session().Execute(SchoolCommand::NextTown()), CommandResult::NotOffered);
}

// One damaged value of the current town key and what should come of it. The two flags choose the
// way back: a good copy is restored, and without one the saved schools decide.
struct TownDamage {
    const char* name;
    std::string text;
    const char* reason;  // a word of the reported reason
    bool withCopy;       // a good copy ("2") is saved beside it
    bool secondSchool = true;  // town 2's school is saved
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const TownDamage& c, std::ostream* os) { *os << c.name; }

class TownDamageCases : public ::testing::TestWithParam<TownDamage> {};

TEST_P(TownDamageCases, AreKeptReportedAndRestoredOrReset) {
    const TownDamage& c = GetParam();
    // The case name is part of the harness name, which gives each case its own.
    Testing::GameHarness game(std::string("town-") + c.name);
    {
        // The block ends the controller before the store is changed by hand, so the damage is not
        // written over by a running session.
        GameController controller;
        auto& settings = GameEntry::Setting();
        const SchoolInfo second = SchoolInfo::Create(2);
        SettingExtension::SetSchoolInfo(settings, 2, &second);
        SettingExtension::SetCurrentTown(settings, 2);
        // The second save is there so that a good "2" lies beside the value; cases without a copy
        // delete it below.
        if (c.withCopy) SettingExtension::SetCurrentTown(settings, 2);
    }
    if (!c.withCopy) game.Store().DeleteKey("CurrentTown.LastGood");
    if (!c.secondSchool) {
        game.Store().DeleteKey("SchoolInfo_2");
        game.Store().DeleteKey("SchoolInfo_2.LastGood");
    }
    // Restored, or reset to the last town with a saved school: never one before a school the player has.
    const int played = c.secondSchool ? 2 : 1;
    // Written straight to the store, past the setter that takes a number, as text like "second"
    // could not get in otherwise.
    game.Store().SetString("CurrentTown", c.text);
    game.Restart();
    {
        GameController controller;
        // Exactly one damage, and fatal if not, since the next line reads the first element.
        ASSERT_EQ(controller.SaveDamages().size(), 1u);
        const SaveDamage& damage = controller.SaveDamages()[0];
        EXPECT_EQ(damage.key, "CurrentTown");
        EXPECT_NE(damage.reason.find(c.reason), std::string::npos) << damage.reason;
        // Separates the two ways to the same town: "word" gets 2 from the copy, while "wordnocopy"
        // gets 2 because that school is saved, and reports it as not restored.
        EXPECT_EQ(damage.restored, c.withCopy);
        EXPECT_EQ(controller.School().Id, played);
        // The bad text is kept under its own key, so the repair does not destroy what was there.
        EXPECT_EQ(game.Store().GetString("CurrentTown.Damaged"), c.text);
        ASSERT_FALSE(game.errors.empty());
        EXPECT_NE(game.errors[0].find("CurrentTown"), std::string::npos) << game.errors[0];
        EXPECT_EQ(game.Store().HasKey("SchoolInfo_2"), c.secondSchool) << "no school is lost by a damaged town";
    }
    game.errors.clear();
    // A second start over the repaired store must find nothing to report, which would fail if the
    // repair lived only in memory.
    game.Restart();
    GameController again;
    EXPECT_TRUE(again.SaveDamages().empty()) << "the repair was saved";
    EXPECT_EQ(again.School().Id, played);
}

// Names become part of the test names, where GoogleTest allows no dashes or spaces. "huge" is
// above the range of a 64-bit integer, so parsing must survive overflow. "3" and "4" are real
// towns and fail only for want of a saved school, hence their other reason.
INSTANTIATE_TEST_SUITE_P(
    Towns, TownDamageCases,
    ::testing::Values(TownDamage{"word", "second", "not a town", true}, TownDamage{"wordnocopy", "second", "not a town", false},
                      TownDamage{"zero", "0", "not a town", true}, TownDamage{"five", "5", "not a town", true},
                      TownDamage{"negative", "-2", "not a town", false}, TownDamage{"fraction", "2.5", "not a town", true},
                      TownDamage{"huge", "99999999999999999999", "not a town", false},
                      TownDamage{"noschool", "3", "no saved school", true}, TownDamage{"noschoolnocopy", "4", "no saved school", false},
                      TownDamage{"nothingbeyondthefirst", "3", "no saved school", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Korvath
