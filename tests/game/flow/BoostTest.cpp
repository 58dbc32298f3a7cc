// Boosts: their saved record, buying one with jade, what each does to the
// school, running down on the school's time and ending, and being played by
// the catch-up when the game was closed while one ran.
#include "../../engine/prefs/FullDisk.h"
#include "../GameTestHost.h"

#include "engine/core/Random.h"
#include "framework/event/EventManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/setting/SettingManager.h"
#include "game/flow/GameController.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/save/AwayClock.h"
#include "game/save/BoostState.h"
#include "game/save/SettingExtension.h"
#include "game/school/BusinessMode.h"
#include "game/session/events/BoostChangedEventArgs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace Korvath {
namespace {

TEST(BoostState, ReadsWhatItWritesAndRefusesAnythingElse) {
    BoostState two;
    two.Grant(BoostKind::DoubleIncome);
    two.Grant(BoostKind::FastRegister);
    (void)two.Tick(0.25);
    // Ticking a quarter second first leaves fractional times, so the round trip shows that the
    // text keeps them along with both kinds.
    EXPECT_EQ(BoostState::FromText(two.ToText()), two);
    EXPECT_EQ(BoostState().ToText(), "{}");
    // Names and values are judged, not just the JSON form: refused are negative numbers, a number
    // given as a string, the kind DoubleStudy, an array, plain text and a cut-off object.
    struct Case {
        const char* text;
        bool reads;
    } const cases[] = {
        {"{}", true},
        {R"({"MoreRecruit":12.5})", true},
        {R"({"Windfall":600,"DoubleIncome":5})", true},
        {R"({"Windfall":-5})", false},
        {"", false},
        {"not a record", false},
        {"[1,2]", false},
        {R"({"DoubleStudy":10})", false},
        {R"({"DoubleIncome":-1})", false},
        {R"({"DoubleIncome":"600"})", false},
        {R"({"DoubleIncome":600)", false},
    };
    for (const Case& c : cases) EXPECT_EQ(BoostState::FromText(c.text).has_value(), c.reads) << c.text;
    // Too large a number is cut to the cap and not refused, so the record still reads. For
    // Windfall the stored number is a wait in seconds, capped at WindfallMinutes times 60.
    EXPECT_EQ(BoostState::FromText(R"({"DoubleIncome":1e30})")->SecondsLeft(BoostKind::DoubleIncome), MostBoostSeconds) << "capped";
    EXPECT_EQ(BoostState::FromText(R"({"Windfall":1e30})")->WindfallWait(), WindfallMinutes * 60) << "capped";
    BoostState waiting;
    waiting.StartWindfallWait();
    (void)waiting.Tick(100);
    EXPECT_EQ(BoostState::FromText(waiting.ToText()), waiting);
    EXPECT_FALSE(waiting.AnyActive()) << "a wait is no boost";
}

TEST(BoostState, RunsDownAndEndsOnceAndStacksUpToItsCap) {
    BoostState state;
    state.Grant(BoostKind::MoreRecruit);
    EXPECT_EQ(state.Factor(BoostKind::MoreRecruit), 2);
    EXPECT_EQ(state.Factor(BoostKind::DoubleIncome), 1);
    // Tick returns the kinds that ended during that step. One second short of the full time
    // nothing ends; the next step of 5 passes the end and reports the kind once.
    EXPECT_TRUE(state.Tick(RuleOf(BoostKind::MoreRecruit).seconds - 1).empty());
    EXPECT_EQ(state.Tick(5), std::vector<BoostKind>{BoostKind::MoreRecruit});
    EXPECT_TRUE(state.Tick(5).empty()) << "ended once";
    EXPECT_FALSE(state.AnyActive());
    for (int i = 0; i < 100; ++i) state.Grant(BoostKind::DoubleIncome);
    EXPECT_EQ(state.SecondsLeft(BoostKind::DoubleIncome), MostBoostSeconds);
}

// A saved school with a dart arena, jade, and boosts, last seen a while ago;
// started the way the executable starts it.
class BoostRun : public ::testing::Test, public Testing::GameTestHost {
protected:
    BoostRun() : GameTestHost({.name = "korvath-boost"}, false) {}
    void TearDown() override { Stop(); }

    // Writes a save as an earlier session would have left it, then stops, so that Play() can start
    // on it. boosts goes in as raw text, which lets a test plant a damaged record; when it is
    // empty the key is not written. away is in seconds.
    void Save(double away, const std::string& boosts, double jade = 25) {
        ASSERT_NO_FATAL_FAILURE(Start());
        auto& settings = GameEntry::Setting();
        SchoolInfo school = SchoolInfo::Create(1);
        school.Arenas.emplace().push_back(ArenaInfo::Create(0, ArenaType::Dart));
        SettingExtension::SetSchoolInfo(settings, 1, &school);
        SettingExtension::SetCoinCount(settings, 1000);
        SettingExtension::SetJadeCoin(settings, jade);
        SettingExtension::SetGameVersion(settings, 1);
        if (!boosts.empty()) settings.SetString(std::string(BoostState::Key), boosts);
        // The mark is set back from the present, so away = 1200 makes the school look left twenty
        // minutes ago.
        settings.SetString(AwayClock::Key, AwayMark{AwayMark::Now().wallSeconds - static_cast<std::int64_t>(away), "an-earlier-boot", 100}.ToText());
        Stop();
    }
    void Play() {
        ASSERT_NO_FATAL_FAILURE(StartLikeTheExecutable(9));
        ASSERT_TRUE(FramesUntil([] {
            const GameController* session = GameController::Current();
            // The order of the terms matters: the session, its catch-up and its mode may still be
            // null while the game starts, and each is tested before it is used. The last term
            // waits for the source bar form.
            return session != nullptr && session->Offline() != nullptr && session->Mode<BusinessMode>() != nullptr &&
                   session->Mode<BusinessMode>()->Ready() && session->SourceBarFormSerialId();
        }));
    }
    void CatchUp() {
        ASSERT_TRUE(FramesUntil([] { return GameController::Instance().Offline()->Totals().finished; }, 30 * 3600));
    }
    static GameController& Session() { return GameController::Instance(); }
    // Reads the stored text, while Left() reads the running session; comparing the two shows
    // whether a change was saved.
    [[nodiscard]] std::string SavedBoosts() { return Store().GetString(std::string(BoostState::Key)); }
    static double Left(BoostKind kind) { return Session().Boosts().SecondsLeft(kind); }
};

TEST_F(BoostRun, ABoostBoughtWithJadeIsSavedAtOnceWorksAndRunsDownOnlyWhileTheSchoolRuns) {
    ASSERT_NO_FATAL_FAILURE(Save(0, ""));
    ASSERT_NO_FATAL_FAILURE(Play());
    // heard is declared before the subscription, so it is destroyed after it and the handler has a
    // live list to write to.
    std::vector<std::pair<BoostKind, bool>> heard;
    const auto listening = GameEntry::Event().Subscribe<BoostChangedEventArgs>([&](const BoostChangedEventArgs& e) { heard.emplace_back(e.Kind, e.Running); });
    const float interval = Session().Mode<BusinessMode>()->SpawnInterval();

    EXPECT_EQ(Session().BuyBoost(AdType::DoubleStudy), CommandResult::NotOffered) << "not a boost of the school";
    ASSERT_EQ(Session().BuyBoost(AdType::MoreRecruit), CommandResult::Done);
    EXPECT_EQ(Store().GetString("JadeCoin"), "15") << "the jade is saved spent";
    EXPECT_EQ(SavedBoosts(), R"({"MoreRecruit":1200.0})") << "and the boost saved with it";
    Frames(2);
    EXPECT_EQ(heard, (std::vector<std::pair<BoostKind, bool>>{{BoostKind::MoreRecruit, true}}));
    EXPECT_FLOAT_EQ(Session().Mode<BusinessMode>()->SpawnInterval(), interval / 2) << "trainees come twice as often";
    ASSERT_EQ(Session().BuyBoost(AdType::DoubleIncome), CommandResult::TooExpensive) << "20 jade, 15 left";
    EXPECT_EQ(Store().GetString("JadeCoin"), "15");

    Seconds(10);
    EXPECT_NEAR(Left(BoostKind::MoreRecruit), 1190, 0.2);
    Session().EnterBattleMode();
    Seconds(10);
    EXPECT_NEAR(Left(BoostKind::MoreRecruit), 1190, 0.2) << "not while a mini-game is played";
    Session().EnterBusinessMode();
    ASSERT_TRUE(FramesUntil([] { return Session().Mode<BusinessMode>() != nullptr && Session().Mode<BusinessMode>()->Ready(); }));
    Frames(2);
    // Time spent in battle mode is made up by the catch-up after returning: 1200 less the first 10
    // s and less the 10 s in battle gives 1180.
    ASSERT_TRUE(FramesUntil([] { return !Session().Offline()->CatchingUp(); }, 30 * 60));
    EXPECT_NEAR(Left(BoostKind::MoreRecruit), 1180, 0.5) << "the school's minutes during the mini-game are played through, boost and all";

    // Saved with the mark when the player leaves, and there again at the next start.
    const double left = Left(BoostKind::MoreRecruit);
    Stop();
    ASSERT_NO_FATAL_FAILURE(Play());
    EXPECT_NEAR(Left(BoostKind::MoreRecruit), left, 0.5);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BoostRun, DoubleIncomeCountsEveryEarnedCoinTwiceAndEndsOnTime) {
    ASSERT_NO_FATAL_FAILURE(Save(0, R"({"DoubleIncome":3})"));
    ASSERT_NO_FATAL_FAILURE(Play());
    std::vector<std::pair<BoostKind, bool>> heard;
    const auto listening = GameEntry::Event().Subscribe<BoostChangedEventArgs>([&](const BoostChangedEventArgs& e) { heard.emplace_back(e.Kind, e.Running); });
    const double before = Session().Coins();
    Session().AddCoin(100);
    EXPECT_EQ(Session().Coins(), before + 200);
    Seconds(4);
    EXPECT_FALSE(Session().Boosts().Active(BoostKind::DoubleIncome));
    // The boost was already running when the handler subscribed, so its end is the one event
    // heard.
    EXPECT_EQ(heard, (std::vector<std::pair<BoostKind, bool>>{{BoostKind::DoubleIncome, false}}));
    const double after = Session().Coins();
    Session().AddCoin(100);
    EXPECT_EQ(Session().Coins(), after + 100);
    Stop();
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(SavedBoosts(), "{}") << "saved ended when the player left";
}

TEST_F(BoostRun, TheCatchUpPlaysABoostExactlyAsTheSchoolsTimeRunsAndSavesWhatIsLeft) {
    // However the catch-up is cut into slices, the boosts run down by exactly the time away.
    for (const std::uint64_t sliceFrames : {std::uint64_t{30}, std::uint64_t{30 * 3600}}) {
        SCOPED_TRACE(sliceFrames);
        ASSERT_NO_FATAL_FAILURE(Save(20 * 60, R"({"DoubleIncome":600,"FastRegister":1800})"));
        ASSERT_NO_FATAL_FAILURE(Play());
        App().Loop().SetSeen(true);
        // Has to be set before CatchUp(), which steps frames until the catch-up is finished. The
        // same absence is played in slices of 30 frames and of 108,000, and both must take the
        // same time off the boosts.
        Session().Offline()->FixSliceFrames(sliceFrames);
        // The time away is read from the session and not taken as 1200, because real time passes
        // between Save() and Play(). At 1200 s, FastRegister keeps 1800 - 1200 = 600 s.
        const double away = Session().Offline()->SecondsAway();
        ASSERT_NEAR(away, 20 * 60, 2);
        ASSERT_NO_FATAL_FAILURE(CatchUp());
        EXPECT_FALSE(Session().Boosts().Active(BoostKind::DoubleIncome)) << "ten of the twenty minutes away";
        EXPECT_NEAR(Left(BoostKind::FastRegister), 1800 - away, 0.1) << "twenty of its thirty, and the frame or two the school stood before and after";
        const auto saved = BoostState::FromText(SavedBoosts());
        ASSERT_TRUE(saved.has_value()) << SavedBoosts();
        // Compared with no tolerance: the text must hold the live number in full.
        EXPECT_EQ(saved->SecondsLeft(BoostKind::FastRegister), Left(BoostKind::FastRegister)) << "saved with the catch-up's coins";
        Stop();
        // Empties the data directory after Stop(), so the second pass begins without the first
        // pass's save.
        for (const auto& entry : std::filesystem::directory_iterator(DataDir())) std::filesystem::remove_all(entry.path());
    }
}

TEST_F(BoostRun, AFailedWriteBuysNothingAndADamagedRecordIsKeptAndTold) {
    // "lots" is not a number, so the record is refused. The session starts with no boosts, reports
    // Reset, keeps the original text under Boosts.Damaged and logs an error that names Boosts.
    ASSERT_NO_FATAL_FAILURE(Save(0, R"({"DoubleIncome":"lots"})"));
    ASSERT_NO_FATAL_FAILURE(Play());
    EXPECT_FALSE(Session().Boosts().AnyActive());
    EXPECT_EQ(Session().SaveRepair(), SaveRepairNotice::Reset);
    EXPECT_EQ(Store().GetString("Boosts.Damaged"), R"({"DoubleIncome":"lots"})");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("Boosts"), std::string::npos) << errors[0];
    {
        // The disk counts as full until the end of this block. A purchase that cannot be saved
        // must leave both the boosts and the 25 jade as they were.
        const Testing::FullDisk full;
        EXPECT_EQ(Session().BuyBoost(AdType::FastRegister), CommandResult::NotSaved);
        EXPECT_FALSE(Session().Boosts().AnyActive());
        EXPECT_EQ(Session().Jade(), 25);
    }
    EXPECT_EQ(Session().BuyBoost(AdType::Windfall), CommandResult::Done) << "with room again";
    // The refused purchase cost nothing: the 25 jade less 15 for the Windfall leave 10.
    EXPECT_EQ(Session().Jade(), 10);
}

TEST_F(BoostRun, AWindfallIsOfferedAgainOnlyAfterItsMinutesOfTheSchoolsTimeEvenAcrossARestart) {
    ASSERT_NO_FATAL_FAILURE(Save(0, "", 50));
    ASSERT_NO_FATAL_FAILURE(Play());
    const double before = Session().Coins();
    ASSERT_EQ(Session().BuyBoost(AdType::Windfall), CommandResult::Done);
    EXPECT_GT(Session().Coins(), before);
    // After a Windfall both ways to another are closed, jade and video. The second attempt must
    // not take jade either, hence the check below on 50 less a single WindfallJade.
    EXPECT_FALSE(Session().BoostOffered(AdType::Windfall));
    EXPECT_EQ(Session().BuyBoost(AdType::Windfall), CommandResult::NotOffered);
    EXPECT_FALSE(Session().WatchBoostVideo(AdType::Windfall)) << "no video for it either";
    EXPECT_EQ(Session().Jade(), 50 - WindfallJade);
    const auto saved = BoostState::FromText(SavedBoosts());
    ASSERT_TRUE(saved.has_value()) << SavedBoosts();
    EXPECT_EQ(saved->WindfallWait(), WindfallMinutes * 60) << "saved with the coins";

    Stop();
    ASSERT_NO_FATAL_FAILURE(Play());
    // The wait may have lost some seconds of school time by now, so the check is a lower bound
    // with a minute's room.
    EXPECT_GT(Session().Boosts().WindfallWait(), WindfallMinutes * 60 - 60) << "a restart does not clear it";
    EXPECT_FALSE(Session().BoostOffered(AdType::Windfall));
    Stop();

    // The wait runs down with the school's time.
    ASSERT_NO_FATAL_FAILURE(Save(0, R"({"Windfall":20})", 50));
    ASSERT_NO_FATAL_FAILURE(Play());
    EXPECT_FALSE(Session().BoostOffered(AdType::Windfall));
    // 25 s is longer than the 20 s planted in the save, so the wait is over and the offer is back.
    Seconds(25);
    ASSERT_TRUE(Session().BoostOffered(AdType::Windfall));
    EXPECT_EQ(Session().BuyBoost(AdType::Windfall), CommandResult::Done);
}

}  // namespace
}  // namespace Korvath
