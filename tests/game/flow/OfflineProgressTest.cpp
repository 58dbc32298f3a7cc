// The school that ran while the game was closed: a saved school with a dart
// arena, last seen a while ago on another boot of the machine, started the way
// the executable starts it.
#include "../GameTestHost.h"
#include "testing/SavedRows.h"

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/setting/SettingManager.h"
#include "game/flow/GameController.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/AwayClock.h"
#include "game/save/SettingExtension.h"
#include "game/school/BusinessMode.h"
#include "engine/ui/Text.h"
#include "game/ui/AwayForm.h"
#include "game/ui/GuiForm.h"
#include "game/ui/UIExtension.h"
#include "game/util/Utilities.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace Korvath {
namespace {

constexpr double StartCoins = 1000;
// The Recruit table's last row (tools/economy/make_tables.py); the tables load with the game.
constexpr int TopRecruitLevel = 25;

class OfflineProgressTest : public ::testing::Test, public Testing::GameTestHost {
protected:
    OfflineProgressTest() : GameTestHost({.name = "korvath-offline"}, false) {}
    void TearDown() override { Stop(); }

    // A school with a dart arena and StartCoins, last seen `away` seconds ago;
    // crowded, eight staffed desks, three arenas at full places and the highest recruiting.
    void SaveSchoolSeen(double away, bool crowded = false) {
        ASSERT_NO_FATAL_FAILURE(Start());
        auto& settings = GameEntry::Setting();
        SchoolInfo school = SchoolInfo::Create(1);
        school.Arenas.emplace().push_back(ArenaInfo::Create(0, ArenaType::Dart));
        if (crowded) {
            school.Recruit = RecruitInfo{TopRecruitLevel};
            school.Receptions.emplace();
            for (int desk = 0; desk < 8; ++desk) school.Receptions->push_back(ReceptionInfo::Create(desk));
            school.Arenas->push_back(ArenaInfo::Create(1, ArenaType::Fireball));
            school.Arenas->push_back(ArenaInfo::Create(2, ArenaType::Double));
            for (ArenaInfo& arena : *school.Arenas) arena.GetAttributeInfo(ArenaAttribute::Count)->Level = 5;
        }
        SettingExtension::SetSchoolInfo(settings, 1, &school);
        SettingExtension::SetCoinCount(settings, StartCoins);
        SettingExtension::SetGameVersion(settings, 1);
        m_Mark = AwayMark{AwayMark::Now().wallSeconds - static_cast<std::int64_t>(away), "an-earlier-boot", 100}.ToText();
        settings.SetString(AwayClock::Key, m_Mark);
        Stop();
    }
    // Starts the game over the data folder, as the executable does, up to the standing school.
    void Play() {
        ASSERT_NO_FATAL_FAILURE(StartLikeTheExecutable(9));
        ASSERT_TRUE(FramesUntil([] { return GameController::Current() != nullptr && GameController::Current()->Offline() != nullptr; }));
    }
    static const OfflineProgress& Offline() { return *GameController::Instance().Offline(); }
    static double SavedCoins() { return SettingExtension::GetCoinCount(GameEntry::Setting()); }
    static std::string SavedMark() { return GameEntry::Setting().GetString(AwayClock::Key, ""); }
    static AwayForm* Panel() { return dynamic_cast<AwayForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::AwayForm)); }
    // Runs until the catch-up is over, checking that it saves nothing meanwhile.
    void CatchUp(int frameLimit = 30 * 120) {
        ASSERT_TRUE(FramesUntil(
            [] {
                if (Offline().Totals().finished) return true;
                EXPECT_EQ(SavedCoins(), StartCoins) << "nothing is credited before the end";
                return false;
            },
            frameLimit));
    }

    std::string m_Mark;
};

TEST_F(OfflineProgressTest, TheTimeAwayIsPlayedThroughAndItsEarningsCreditedOnceWithANewMark) {
    ASSERT_NO_FATAL_FAILURE(SaveSchoolSeen(20 * 60));
    ASSERT_NO_FATAL_FAILURE(Play());
    // The tolerance covers the real time spent between writing the mark and reading it back.
    EXPECT_NEAR(Offline().SecondsAway(), 20 * 60, 2);
    ASSERT_NO_FATAL_FAILURE(CatchUp());
    // Copied by value, because the totals are compared again after Stop has ended this run.
    const AwayFormData totals = Offline().Totals();
    EXPECT_GT(totals.coins, 20 * 100) << "twenty minutes of a dart arena: registrations and lessons";
    EXPECT_GT(totals.trainees, 20);
    EXPECT_DOUBLE_EQ(SavedCoins(), StartCoins + totals.coins);
    const std::optional<AwayMark> mark = AwayMark::FromText(SavedMark());
    ASSERT_TRUE(mark.has_value());
    EXPECT_NEAR(static_cast<double>(mark->wallSeconds), static_cast<double>(AwayMark::Now().wallSeconds), 5);
    ASSERT_TRUE(FramesUntil([] { return Panel() != nullptr && Panel()->Finished(); }));
    EXPECT_TRUE(errors.empty()) << errors.front();

    // Straight back in: no time away, nothing more.
    Stop();
    ASSERT_NO_FATAL_FAILURE(Play());
    EXPECT_LT(Offline().SecondsAway(), OfflineProgress::MinimumSeconds);
    Frames(60);
    EXPECT_FALSE(Offline().CatchingUp());
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_GE(SavedCoins(), StartCoins + totals.coins) << "the credit is kept, and not paid again";
}

// The coins are saved at the end of the catch-up, but the bar shows them only
// when the player collects them from the panel: they count in, up to the balance.
TEST_F(OfflineProgressTest, TheBarCountsTheCoinsInWhenThePanelIsCollected) {
    ASSERT_NO_FATAL_FAILURE(SaveSchoolSeen(20 * 60));
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_NO_FATAL_FAILURE(CatchUp());
    ASSERT_TRUE(FramesUntil([] { return Panel() != nullptr && Panel()->Finished(); }));
    Engine::Node& bar = UIExtension::GetUIForm(GameEntry::UI(), UIFormId::SourceBarForm)->GetNode();
    const auto shown = [&bar] { return bar.Find("Top/Coin/TxtCoin")->GetComponent<Engine::Text>()->GetText(); };
    const double earned = Offline().Totals().coins;
    EXPECT_DOUBLE_EQ(SavedCoins(), StartCoins + earned) << "credited already";
    Frames(30);
    // What the school earned in those frames shows; the credit waits for Collect.
    EXPECT_EQ(shown(), Utilities::FormatFloatValue(SavedCoins() - earned)) << "the bar waits for Collect";

    Tap(*Panel()->GetNode().Find("Frame/BtnCollect"));
    ASSERT_TRUE(FramesUntil([] { return Panel() == nullptr; }));
    std::vector<std::string> counted{shown()};
    for (int frame = 0; frame < 30 * 3; ++frame) {
        Frames(1);
        if (shown() != counted.back()) counted.push_back(shown());
    }
    EXPECT_GT(counted.size(), 5u) << "the balance runs up rather than jumping";
    EXPECT_EQ(counted.back(), Utilities::FormatFloatValue(SavedCoins())) << "the school earned on meanwhile";
    EXPECT_GE(SavedCoins(), StartCoins + earned);
}

// A run of --seconds N plays N seconds after the catch-up: the count waits while
// the time away is played and starts from zero when it ends.
TEST_F(OfflineProgressTest, TheTimePlayedIsCountedOnlyAfterTheCatchUp) {
    ASSERT_NO_FATAL_FAILURE(SaveSchoolSeen(10 * 60));
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_TRUE(FramesUntil([] { return Offline().CatchingUp(); }));
    EXPECT_EQ(App().PlayedTime(), 0) << "held during the catch-up";
    ASSERT_NO_FATAL_FAILURE(CatchUp());
    EXPECT_LT(App().PlayedTime(), 0.1) << "starts again at the end, not at the ten minutes played through";
    Frames(30);
    EXPECT_NEAR(App().PlayedTime(), 1, 0.05);
}

TEST_F(OfflineProgressTest, ACatchUpCutShortSavesNothingAndIsPlayedAgainFromTheSameMark) {
    ASSERT_NO_FATAL_FAILURE(SaveSchoolSeen(20 * 60));
    ASSERT_NO_FATAL_FAILURE(Play());
    // Waiting for the first earned coins makes sure the stop below falls in the middle of the
    // catch-up, when there is something to lose.
    ASSERT_TRUE(FramesUntil([] { return Offline().CatchingUp() && Offline().Totals().coins > 0; }, 600)) << "part of it has run";
    ASSERT_FALSE(Offline().Totals().finished);
    Stop();  // what a kill leaves on disk: nothing of the catch-up was written

    // Start without StartGame shows the settings as they were left on disk, before any play can
    // change them.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(SavedCoins(), StartCoins);
    EXPECT_EQ(SavedMark(), m_Mark) << "the mark still says when the player left";
    Stop();
    ASSERT_NO_FATAL_FAILURE(Play());
    // The tolerance is wider than in the first test: the mark has not moved, so the time taken by
    // the interrupted run counts as absence too.
    EXPECT_NEAR(Offline().SecondsAway(), 20 * 60, 5);
    ASSERT_NO_FATAL_FAILURE(CatchUp());
    EXPECT_DOUBLE_EQ(SavedCoins(), StartCoins + Offline().Totals().coins) << "credited once";
}

TEST_F(OfflineProgressTest, AShortAbsenceIsNoCatchUpAndTheBackKeyWaitsForTheEnd) {
    ASSERT_NO_FATAL_FAILURE(SaveSchoolSeen(30));
    ASSERT_NO_FATAL_FAILURE(Play());
    Frames(60);
    EXPECT_FALSE(Offline().CatchingUp());
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_NE(SavedMark(), m_Mark) << "the mark moves on at once";

    Stop();
    // Writes the coins and the mark anew, so nothing from the short absence above reaches this
    // second half.
    ASSERT_NO_FATAL_FAILURE(SaveSchoolSeen(20 * 60));
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_TRUE(FramesUntil([] { return Panel() != nullptr && Offline().CatchingUp(); }, 600));
    // Press and release are put in separate frames, so the game sees the key go down before it
    // comes up.
    Input({.type = Engine::InputEventType::KeyDown, .key = Engine::Key::Back});
    Frames(2);
    Input({.type = Engine::InputEventType::KeyUp, .key = Engine::Key::Back});
    Frames(2);
    EXPECT_NE(Panel(), nullptr) << "nothing to go back to while the school catches up";
    ASSERT_NO_FATAL_FAILURE(CatchUp());
    ASSERT_TRUE(FramesUntil([] { return Panel() != nullptr && Panel()->Finished(); }));
    Input({.type = Engine::InputEventType::KeyDown, .key = Engine::Key::Back});
    Frames(2);
    Input({.type = Engine::InputEventType::KeyUp, .key = Engine::Key::Back});
    EXPECT_TRUE(FramesUntil([] { return Panel() == nullptr; })) << "once done, the back key closes it";
}

// A stated absence (--away) is played in place of the mark's, within the cap,
// and pays the same however long the start took: a mark a few seconds older
// (a slow start) plays the same frames.
TEST_F(OfflineProgressTest, AStatedTimeAwayIsPlayedWhateverTheMarkSays) {
    struct Case {
        double markAge;
        double stated;
        double played;
    };
    for (const Case c : {Case{20 * 60, 30, 30}, Case{20 * 60, 10 * 3600, AwayClock::CapSeconds}, Case{10, 90, 90}}) {
        ASSERT_NO_FATAL_FAILURE(SaveSchoolSeen(c.markAge));
        StateTimeAway(c.stated);
        ASSERT_NO_FATAL_FAILURE(Play());
        EXPECT_EQ(Offline().SecondsAway(), c.played) << c.stated << " s stated";
        if (c.played >= OfflineProgress::MinimumSeconds) {
            EXPECT_TRUE(FramesUntil([] { return Offline().CatchingUp(); }, 600)) << c.stated << " s stated";
        } else {
            Frames(60);
            EXPECT_FALSE(Offline().CatchingUp()) << c.stated << " s stated";
        }
        Stop();
        for (const auto& entry : std::filesystem::directory_iterator(DataDir())) std::filesystem::remove_all(entry.path());
    }
    std::vector<AwayFormData> totals;
    for (const double markAge : {15.0 * 60, 15.0 * 60 + 7}) {
        ASSERT_NO_FATAL_FAILURE(SaveSchoolSeen(markAge));
        StateTimeAway(15 * 60);
        ASSERT_NO_FATAL_FAILURE(Play());
        ASSERT_NO_FATAL_FAILURE(CatchUp());
        totals.push_back(Offline().Totals());
        Stop();
        for (const auto& entry : std::filesystem::directory_iterator(DataDir())) std::filesystem::remove_all(entry.path());
    }
    EXPECT_GT(totals[0].coins, 15 * 100);
    EXPECT_EQ(totals[1].coins, totals[0].coins);
    EXPECT_EQ(totals[1].trainees, totals[0].trainees);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// However the machine's speed cuts the catch-up into slices, it is one school
// run: hours away caught up in slices of three sizes, the drawn frames between
// them seen (and the unseen ones between those asleep where they may), pay the
// same coins and leave the same save: eight hours and one of the dart arena's
// school, and an hour of a crowded one.
TEST_F(OfflineProgressTest, EightHoursAwayLeaveTheSameSaveHoweverTheCatchUpIsSliced) {
    struct Away {
        const char* school;
        bool crowded;
        int hours;
        double leastCoins;
    };
    for (const Away away : {Away{"a dart arena", false, 8, 8 * 60 * 100}, Away{"a dart arena", false, 1, 60 * 100},
                            Away{"crowded", true, 1, 5000000}}) {
        struct Run {
            std::uint64_t sliceFrames;
            AwayFormData totals;
            std::vector<std::string> save;
        };
        std::vector<Run> runs = {{.sliceFrames = 30}, {.sliceFrames = 4801}, {.sliceFrames = 30 * 3600}};
        for (Run& run : runs) {
            // The mark counts whole seconds of the wall clock: a start that crosses
            // one more (a busy machine) would be another time away, so it is stated.
            ASSERT_NO_FATAL_FAILURE(SaveSchoolSeen(away.hours * 3600, away.crowded));
            StateTimeAway(away.hours * 3600);
            ASSERT_NO_FATAL_FAILURE(Play());
            StateTimeAway(std::nullopt);
            ASSERT_EQ(Offline().SecondsAway(), away.hours * 3600);
            ASSERT_FALSE(Offline().CatchingUp()) << "the slices are fixed before the first one";
            App().Loop().SetSeen(true);
            GameController::Instance().Offline()->FixSliceFrames(run.sliceFrames);
            ASSERT_NO_FATAL_FAILURE(CatchUp(away.hours * 3600 * 30));
            run.totals = Offline().Totals();
            Stop();
            run.save = Testing::SavedRows(DataDir() / "prefs.sqlite");
            // The next run starts from the same folder as this one did: empty.
            for (const auto& entry : std::filesystem::directory_iterator(DataDir())) std::filesystem::remove_all(entry.path());
        }
        const std::string name = std::string(away.school) + ", " + std::to_string(away.hours) + " h, ";
        EXPECT_GT(runs[0].totals.coins, away.leastCoins) << name;
        for (const Run& run : runs) {
            EXPECT_EQ(run.totals.coins, runs[0].totals.coins) << name << run.sliceFrames << " frames a slice";
            EXPECT_EQ(run.totals.trainees, runs[0].totals.trainees) << name << run.sliceFrames << " frames a slice";
            EXPECT_EQ(run.save, runs[0].save) << name << run.sliceFrames << " frames a slice";
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The game left running in the background (on a desktop: its window hidden)
// pays the time away when the player is back, by the same catch-up as a start.
TEST_F(OfflineProgressTest, AReturnFromTheBackgroundPaysTheTimeAwayOnce) {
    ASSERT_NO_FATAL_FAILURE(SaveSchoolSeen(10));
    ASSERT_NO_FATAL_FAILURE(Play());
    Frames(30);
    ASSERT_FALSE(Offline().CatchingUp());

    App().SetAway(true);
    const std::optional<AwayMark> left = AwayMark::FromText(SavedMark());
    ASSERT_TRUE(left.has_value()) << "leaving writes the mark";
    EXPECT_NEAR(static_cast<double>(left->wallSeconds), static_cast<double>(AwayMark::Now().wallSeconds), 5);
    // Twenty minutes go by: both clocks of the mark move back by as much.
    constexpr double Away = 20 * 60;
    GameEntry::Setting().SetString(
        AwayClock::Key, AwayMark{left->wallSeconds - static_cast<std::int64_t>(Away), left->bootId, left->bootSeconds - Away}.ToText());
    const double before = SavedCoins();

    App().SetAway(false);
    EXPECT_NEAR(Offline().SecondsAway(), Away, 2);
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (Offline().Totals().finished) return true;
            EXPECT_EQ(SavedCoins(), before) << "nothing is credited before the end";
            return false;
        },
        30 * 120));
    const AwayFormData totals = Offline().Totals();
    EXPECT_GT(totals.coins, 20 * 100) << "twenty minutes of a dart arena";
    EXPECT_DOUBLE_EQ(SavedCoins(), before + totals.coins);
    ASSERT_TRUE(FramesUntil([] { return Panel() != nullptr && Panel()->Finished(); }));

    // Hidden and shown again at once: no time away, nothing paid again.
    const double after = SavedCoins();
    App().SetAway(true);
    App().SetAway(false);
    EXPECT_LT(Offline().SecondsAway(), OfflineProgress::MinimumSeconds);
    Frames(30);
    EXPECT_FALSE(Offline().CatchingUp());
    EXPECT_TRUE(FramesUntil([] { return Panel() == nullptr; })) << "the last panel gives way";
    EXPECT_LT(SavedCoins() - after, totals.coins / 10) << "only what the school earns while watched";
}

// Away again while a catch-up runs: it runs on, longer by that time, and pays once.
TEST_F(OfflineProgressTest, LeavingDuringACatchUpAddsThatTimeToIt) {
    ASSERT_NO_FATAL_FAILURE(SaveSchoolSeen(10 * 60));
    ASSERT_NO_FATAL_FAILURE(Play());
    ASSERT_TRUE(FramesUntil([] { return Offline().CatchingUp(); }, 600));
    EXPECT_NEAR(Offline().SecondsAway(), 10 * 60, 2);
    const AwayMark now = AwayMark::Now();
    Session().Offline()->Leave(now);
    EXPECT_EQ(SavedMark(), m_Mark) << "no mark is written during a catch-up";
    Session().Offline()->Return({now.wallSeconds + 5 * 60, now.bootId, now.bootSeconds + 5 * 60});
    EXPECT_NEAR(Offline().SecondsAway(), 15 * 60, 2);
    ASSERT_NO_FATAL_FAILURE(CatchUp());
    EXPECT_DOUBLE_EQ(SavedCoins(), StartCoins + Offline().Totals().coins) << "credited once";
}

// The school runs on while a mini-game is played: back in the school, the time
// spent is played through by the same catch-up, once, and pays what the same
// minutes of the school pay (same seed, same save, the same frames, unseen).
TEST_F(OfflineProgressTest, MinutesInAMiniGamePayWhatTheSameMinutesInTheSchoolPay) {
    constexpr int Minutes = 2;
    constexpr int MiniGameFrames = Minutes * 60 * 30;
    struct Run {
        bool inMiniGame;
        double coins = 0;
        // Frames from the return to the school to the measure.
        std::uint64_t frames = 0;
    };
    std::vector<Run> runs = {{.inMiniGame = true}, {.inMiniGame = false}};
    for (Run& run : runs) {
        SCOPED_TRACE(run.inMiniGame ? "in the battle" : "in the school");
        ASSERT_NO_FATAL_FAILURE(SaveSchoolSeen(0));
        ASSERT_NO_FATAL_FAILURE(Play());
        ASSERT_TRUE(FramesUntil(SchoolStands, 300));
        GameController::Instance().Offline()->FixSliceFrames(600);
        Frames(90);
        GameController& controller = GameController::Instance();
        controller.EnterBattleMode();
        ASSERT_EQ(controller.CurrentMode(), GameModeKind::Battle);
        // The battle stands at its call screen (both runs get that far, so both
        // leave the same fighters behind); nobody plays it, and it pays nothing.
        ASSERT_TRUE(FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::CallForm); }, 600));
        if (run.inMiniGame) Frames(MiniGameFrames);
        controller.EnterBusinessMode();
        const std::uint64_t back = App().Loop().Clock().FrameCount();
        const double before = SavedCoins();
        ASSERT_TRUE(FramesUntil(SchoolStands, 300));
        if (run.inMiniGame) {
            ASSERT_TRUE(FramesUntil([] { return Offline().Totals().finished; }, MiniGameFrames));
            EXPECT_NEAR(Offline().Totals().seconds, Minutes * 60, 1.5) << "the battle's minutes, and the frames it took to stand up";
            EXPECT_GT(Offline().Totals().coins, 0) << "the school earned meanwhile";
            EXPECT_DOUBLE_EQ(SavedCoins(), before + Offline().Totals().coins) << "credited, once";
            ASSERT_TRUE(FramesUntil([] { return Panel() != nullptr; }, 30)) << "longer than a minute: the away panel tells it";
        } else {
            // The few frames of the visit are played through at once; then the same minutes in the
            // school, watched: unlike the catch-up's they show coin bursts, whose particles
            // draw from the looks' random source and leave the school's dice alone.
            ASSERT_TRUE(FramesUntil([] { return Offline().Totals().finished; }, 30));
            const std::uint64_t done = App().Loop().Clock().FrameCount() - back;
            ASSERT_LT(done, runs[0].frames);
            const Engine::RandomSource::State looks = Engine::Random::Looks().Save();
            App().Loop().SetSeen(true);
            Frames(static_cast<int>(runs[0].frames - done));
            App().Loop().SetSeen(false);
            EXPECT_TRUE(Engine::Random::Looks().Save() != looks) << "coin bursts were shown";
        }
        run.coins = SavedCoins();
        run.frames = App().Loop().Clock().FrameCount() - back;
        Stop();
        for (const auto& entry : std::filesystem::directory_iterator(DataDir())) std::filesystem::remove_all(entry.path());
    }
    EXPECT_EQ(runs[1].frames, runs[0].frames);
    EXPECT_EQ(runs[0].coins, runs[1].coins) << "the battle's minutes paid what the school's would have";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace Korvath
