// The balance report's parts over the shipped tables: what a school is offered
// and what buying it does, the earnings estimate the players judge by, the
// players' choices, the pacing figures, and one short real run.
#include "../ui/FakeGameController.h"
#include "../ui/ScreenTestHost.h"

#include "framework/event/EventManager.h"
#include "game/balance/BalanceReport.h"
#include "game/save/IncomeEstimate.h"
#include "game/save/SchoolInfoJson.h"
#include "game/balance/SchoolOffers.h"
#include "game/balance/ScriptedPlayer.h"
#include "game/data/DRBuild.h"
#include "game/session/events/BuildArenaEventArgs.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/BoostState.h"
#include "game/save/SettingExtension.h"
#include "game/session/Towns.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <fstream>
#include <set>
#include <sstream>

namespace Korvath {
namespace {

// The plots the tests offer a school, in the order a free one is looked for: a first build goes to
// plot 0, and with that one taken the next goes to plot 1.
constexpr std::array<int, 4> Plots{0, 1, 2, 3};

class BalanceTest : public ::testing::Test {
protected:
    static std::vector<Offer> Offers(const SchoolInfo& school) { return SchoolOffers::List(school, Plots); }
    // Returns the first offer that matches, or null. ArenaType::None and a negative attribute
    // match anything, so a test names just the parts it cares about. The result points into the
    // given vector, so it must not be used once that vector is gone or has been assigned again.
    static const Offer* Find(const std::vector<Offer>& offers, OfferKind kind, ArenaType type = ArenaType::None, int attribute = -1) {
        const auto it = std::find_if(offers.begin(), offers.end(), [&](const Offer& o) {
            return o.kind == kind && (type == ArenaType::None || o.arenaType == type) && (attribute < 0 || o.attribute == attribute);
        });
        return it != offers.end() ? &*it : nullptr;
    }
    // Takes the expected price from the shipped build table, so the expectations follow the table
    // when a price changes. The type must have a row there.
    static double BuildPrice(ArenaType type) {
        return GameEntry::DataTable().GetDataTable<DRBuild>()->GetDataRow([type](const DRBuild& r) { return r.Type() == type; })->Cost();
    }
    // Works on its own copy, so the caller's school stays as it was and calls can be stacked to
    // add a second arena. The arena goes straight into the list instead of through a purchase, so
    // no coins are needed.
    static SchoolInfo WithArena(SchoolInfo school, int plot, ArenaType type) {
        // The list is optional and a school may not have one yet; it has to exist before anything
        // is pushed into it.
        if (!school.Arenas) school.Arenas.emplace();
        school.Arenas->push_back(ArenaInfo::Create(plot, type));
        return school;
    }

    // Declared before the controller, so it is set up first and torn down last. The helpers above
    // reach the tables through GameEntry and set up nothing themselves.
    Testing::ScreenTestHost host;
    Testing::FakeGameController controller;
};

TEST_F(BalanceTest, AFreshSchoolIsOfferedEveryArenaOnTheFirstPlotItsDeskAHireAndRecruiting) {
    const std::vector<Offer> offers = Offers(SchoolInfo::Create(1));
    for (const ArenaType type : {ArenaType::Dart, ArenaType::Fireball, ArenaType::Double}) {
        const Offer* build = Find(offers, OfferKind::BuildArena, type);
        ASSERT_NE(build, nullptr);
        // For a build offer the index is the plot. Nothing is built yet, so all three arenas aim
        // at plot 0.
        EXPECT_EQ(build->index, 0);
        EXPECT_EQ(build->price, BuildPrice(type));
    }
    // Attribute upgrades belong to an arena, and this school has none.
    EXPECT_EQ(Find(offers, OfferKind::UpgradeAttribute), nullptr);
    ASSERT_NE(Find(offers, OfferKind::UpgradeDesk), nullptr);
    // An offer carries the level it leads to, not the one held: a first-level desk is offered
    // level 2.
    EXPECT_EQ(Find(offers, OfferKind::UpgradeDesk)->level, 2);
    ASSERT_NE(Find(offers, OfferKind::HireDesk), nullptr);
    // For a hire the index is the desk, counted from 0, so 1 is the second desk.
    EXPECT_EQ(Find(offers, OfferKind::HireDesk)->index, 1);
    EXPECT_EQ(Find(offers, OfferKind::HireDesk)->price, 1500) << "Unlock_Reception2";
    ASSERT_NE(Find(offers, OfferKind::UpgradeRecruit), nullptr);
}

TEST_F(BalanceTest, AnArenaIsOfferedItsSpeedAndIncomeButItsPlacesWaitForTheIncomeLevel) {
    SchoolInfo school = WithArena(SchoolInfo::Create(1), 0, ArenaType::Dart);
    std::vector<Offer> offers = Offers(school);
    EXPECT_EQ(Find(offers, OfferKind::BuildArena, ArenaType::Dart), nullptr) << "one arena per kind";
    EXPECT_EQ(Find(offers, OfferKind::BuildArena, ArenaType::Fireball)->index, 1) << "the next free plot";
    EXPECT_NE(Find(offers, OfferKind::UpgradeAttribute, ArenaType::Dart, ArenaAttribute::TeachingSpeed), nullptr);
    EXPECT_NE(Find(offers, OfferKind::UpgradeAttribute, ArenaType::Dart, ArenaAttribute::TeachingIncome), nullptr);
    // The same lookup is repeated below at income level 5, where it must succeed; together the two
    // show that the level is what opens the places.
    EXPECT_EQ(Find(offers, OfferKind::UpgradeAttribute, ArenaType::Dart, ArenaAttribute::Count), nullptr);

    // Sets the income level directly, without paying for the steps up to 5.
    school.SaveArenaAttribute(0, ArenaAttribute::TeachingIncome, 5, false);
    // A list of offers is a snapshot of the school it was made from, so it has to be made again
    // after the school changes. The assignment also ends any pointer Find gave into the old list.
    offers = Offers(school);
    const Offer* places = Find(offers, OfferKind::UpgradeAttribute, ArenaType::Dart, ArenaAttribute::Count);
    ASSERT_NE(places, nullptr) << "income level 5 opens the second place";
    EXPECT_EQ(places->level, 2);
}

TEST_F(BalanceTest, BuyingSpendsExactlyThePriceAndAnnouncesItAsTheScreenWould) {
    std::vector<int> built;
    // The handler writes to the vector by reference, so the vector is declared first and outlives
    // the subscription. Holding the subscription for the whole test lets it hear the refused
    // purchase as well as the paid one.
    const Framework::EventSubscription heard = GameEntry::Event().Subscribe<BuildArenaEventArgs>([&](const BuildArenaEventArgs& e) {
        built.push_back(e.Index);
    });
    // Copies the offer out in the same statement, because the temporary list that Find points into
    // is gone when the statement ends.
    const Offer dart = *Find(Offers(controller.school), OfferKind::BuildArena, ArenaType::Dart);
    // One coin short here and the exact price below, so the two purchases sit on either side of
    // the limit: having just enough is enough.
    Testing::FakeGameController::SetCoins(dart.price - 1);
    EXPECT_FALSE(SchoolOffers::Buy(controller, dart));
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), dart.price - 1) << "a purchase it cannot pay spends nothing";
    Testing::FakeGameController::SetCoins(dart.price);
    EXPECT_TRUE(SchoolOffers::Buy(controller, dart));
    // Lets the game run before the results are read, so an announcement delivered in a later frame
    // is counted too.
    host.Frames();
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), 0);
    ASSERT_TRUE(controller.school.GetArena(0) != nullptr);
    EXPECT_EQ(controller.school.GetArena(0)->Type, ArenaType::Dart);
    // A single entry shows both that the refused attempt announced nothing and that the paid one
    // announced plot 0 once.
    EXPECT_EQ(built, std::vector<int>{0});
}

TEST_F(BalanceTest, TheEstimateIsNothingWithoutAnArenaAndIsCappedByTheDesks) {
    const SchoolInfo fresh = SchoolInfo::Create(1);
    EXPECT_EQ(IncomeEstimate::CoinsPerSecond(fresh), 0) << "nobody registers for a school without an arena";
    const SchoolInfo one = WithArena(fresh, 0, ArenaType::Dart);
    const double base = IncomeEstimate::CoinsPerSecond(one);
    EXPECT_GT(base, 0);
    EXPECT_GT(IncomeEstimate::CoinsPerSecond(WithArena(one, 1, ArenaType::Fireball)), base) << "a second arena draws more trainees";
    // Far more trainees than one desk can sign up: only the desk's pace counts.
    SchoolInfo crowded = one;
    // Raises recruiting without a purchase. Levels 20 and 25 are both meant to lie beyond what the
    // one desk can handle.
    crowded.SaveRecruitAttribute(20, false);
    SchoolInfo busier = one;
    busier.SaveRecruitAttribute(25, false);
    // Without this check the equality below would also hold if recruiting had no effect at all.
    // Here level 20 earns more than the base, and five further levels add nothing, which is the
    // desk's cap.
    EXPECT_GT(IncomeEstimate::CoinsPerSecond(crowded), base);
    EXPECT_DOUBLE_EQ(IncomeEstimate::CoinsPerSecond(busier), IncomeEstimate::CoinsPerSecond(crowded));
}

TEST_F(BalanceTest, PlayersChooseByTheirStyle) {
    const SchoolInfo fresh = SchoolInfo::Create(1);
    for (const PlayerStyle style : {PlayerStyle::Cheapest, PlayerStyle::BestValue, PlayerStyle::ArenaSaver}) {
        SCOPED_TRACE(PlayerStyleName(style));
        // The purse holds exactly the Dart arena's price, so each style can afford it with nothing
        // to spare.
        const std::optional<Offer> first = ScriptedPlayer(style).Choose(fresh, BuildPrice(ArenaType::Dart), Plots);
        ASSERT_TRUE(first.has_value()) << "the first arena is the one thing worth buying";
        EXPECT_EQ(first->kind, OfferKind::BuildArena);
        EXPECT_EQ(first->arenaType, ArenaType::Dart);
    }
    const SchoolInfo one = WithArena(fresh, 0, ArenaType::Dart);
    const ScriptedPlayer saver(PlayerStyle::ArenaSaver);
    // An empty result means the player chose to wait. The saver is tried with three purses: 100
    // coins short of the Fireball arena it waits, with 300 coins it buys something smaller, and
    // with the full price it builds.
    EXPECT_FALSE(saver.Choose(one, BuildPrice(ArenaType::Fireball) - 100, Plots).has_value()) << "the next arena is in reach: saving for it";
    const std::optional<Offer> meanwhile = saver.Choose(one, 300, Plots);
    ASSERT_TRUE(meanwhile.has_value()) << "far from the next arena it keeps buying";
    EXPECT_NE(meanwhile->kind, OfferKind::BuildArena);
    const std::optional<Offer> fireball = ScriptedPlayer(PlayerStyle::ArenaSaver).Choose(one, BuildPrice(ArenaType::Fireball), Plots);
    ASSERT_TRUE(fireball.has_value());
    EXPECT_EQ(fireball->arenaType, ArenaType::Fireball);
    const std::optional<Offer> cheap = ScriptedPlayer(PlayerStyle::Cheapest).Choose(one, 300, Plots);
    ASSERT_TRUE(cheap.has_value());
    // Compares the choice just with offers that raise the estimate. An offer that earns nothing
    // more may be cheaper and still be passed over, so it must not count against the player.
    // Offers beyond the 300 coins are compared as well, and the chosen price may not exceed theirs
    // either.
    for (const Offer& offer : Offers(one))
        if (IncomeEstimate::CoinsPerSecond(SchoolOffers::After(one, offer)) > IncomeEstimate::CoinsPerSecond(one)) {
            EXPECT_LE(cheap->price, offer.price);
        }
}

// One Dart arena and one first-level desk: the trainees walking in bind, not the desk.
TEST_F(BalanceTest, ABoostRaisesTheEstimateOnlyWhereItBindsAndThePlayersTakeThoseInTurn) {
    const SchoolInfo school = WithArena(SchoolInfo::Create(1), 0, ArenaType::Dart);
    const double plain = IncomeEstimate::CoinsPerSecond(school);
    // Builds a fresh state holding just the named boosts, so no case inherits a boost from
    // another.
    const auto with = [](std::initializer_list<BoostKind> kinds) {
        BoostState boosts;
        for (const BoostKind kind : kinds) boosts.Grant(kind);
        return boosts;
    };
    EXPECT_DOUBLE_EQ(IncomeEstimate::CoinsPerSecond(school, BoostState{}), plain);
    // Exactly double, because this boost acts on the coins themselves and not on the number of
    // trainees or the desk's pace.
    EXPECT_DOUBLE_EQ(IncomeEstimate::CoinsPerSecond(school, with({BoostKind::DoubleIncome})), 2 * plain);
    EXPECT_DOUBLE_EQ(IncomeEstimate::CoinsPerSecond(school, with({BoostKind::FastRegister})), plain) << "the desk waits for trainees";
    const double crowded = IncomeEstimate::CoinsPerSecond(school, with({BoostKind::MoreRecruit}));
    EXPECT_GT(crowded, plain);
    // Measured against the crowded school, not the plain one. Faster registration gained nothing
    // above; it gains here because the extra trainees have made the desk the limit.
    EXPECT_GT(IncomeEstimate::CoinsPerSecond(school, with({BoostKind::MoreRecruit, BoostKind::FastRegister})), crowded)
        << "twice the trainees queue at the desk";

    // The three timed boosts are running and the wait for the next windfall has begun, which
    // leaves the player nothing to take.
    BoostState waiting = with({BoostKind::DoubleIncome, BoostKind::MoreRecruit, BoostKind::FastRegister});
    waiting.StartWindfallWait();
    struct Case {
        const char* running;
        BoostState boosts;
        std::optional<AdType> taken;
    };
    // Each of the first four rows runs the boosts the rows before it chose, so the table reads as
    // one player taking boosts in turn. Faster registration comes after more trainees, since
    // before that it would not raise the estimate.
    const std::array<Case, 5> cases{{
        {"none", {}, AdType::DoubleIncome},
        {"double income", with({BoostKind::DoubleIncome}), AdType::MoreRecruit},
        {"double income and more trainees", with({BoostKind::DoubleIncome, BoostKind::MoreRecruit}), AdType::FastRegister},
        {"every timed boost, no windfall yet", with({BoostKind::DoubleIncome, BoostKind::MoreRecruit, BoostKind::FastRegister}), AdType::Windfall},
        {"every timed boost, the next windfall not yet offered", waiting, std::nullopt},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.running);
        // Not the coins for the second arena, which a windfall pays for.
        EXPECT_EQ(ScriptedPlayer::ChooseBoost(school, c.boosts, 0, Plots), c.taken);
    }
    EXPECT_EQ(ScriptedPlayer::ChooseBoost(SchoolInfo::Create(1), BoostState{}, 0, Plots), std::nullopt) << "nothing to boost without an arena";
}

TEST_F(BalanceTest, EveryTownsGoalIsAboveTheLastSoOneSchoolOpensOneTown) {
    SchoolInfo school = WithArena(SchoolInfo::Create(1), 0, ArenaType::Dart);
    for (int town = 2; town <= 4; ++town) {
        // Changes nothing but the town, so the arena cannot account for the difference. Each town
        // is measured against the one before it, which makes town 4's goal the first town's times
        // GoalGrowth three times over.
        SchoolInfo next = school;
        next.Id = town;
        EXPECT_DOUBLE_EQ(Towns::GoalOf(next), Towns::GoalOf(school) * Towns::GoalGrowth) << town;
        school = next;
    }
}

TEST(PlayerRun, ArenaTimesAndTheLongestWaitBetweenPurchases) {
    PlayerRun run;
    // Each event gives its second, kind, name and price. Building an arena is logged twice at the
    // same second, as a purchase and as an arena.
    run.events = {{0, BalanceEvent::Kind::Purchase, "build Dart", 1000}, {0, BalanceEvent::Kind::Arena, "build Dart", 1000},
                  {12, BalanceEvent::Kind::Purchase, "Dart income to 2", 25}, {50, BalanceEvent::Kind::Purchase, "build Fireball", 6000},
                  {50, BalanceEvent::Kind::Arena, "build Fireball", 6000},    {70, BalanceEvent::Kind::Milestone, "Dart income to 10", 0}};
    // Arenas are counted from 1, and -1 stands for one that was never built, since 0 is a real
    // time.
    EXPECT_EQ(run.ArenaAt(1), 0);
    EXPECT_EQ(run.ArenaAt(2), 50);
    EXPECT_EQ(run.ArenaAt(3), -1);
    // Purchases fall at 0, 12 and 50 s, so the gaps up to 60 s are 12, 38 and 10. The argument is
    // the run's length, and the stretch after the last purchase counts as a gap. The milestone at
    // 70 s is no purchase, so it does not break the 70 s gap below.
    EXPECT_EQ(run.LongestGap(60), 38) << "12 s to 50 s";
    EXPECT_EQ(run.LongestGap(120), 70) << "from the last purchase to the end";
}

TEST(PlayerRun, TheLongestQuietStretchCountsOnlyTheKindsAsked) {
    using Kind = BalanceEvent::Kind;
    PlayerRun run;
    run.events = {{100, Kind::Milestone, "", 0}, {150, Kind::Purchase, "", 1}, {250, Kind::Boost, "", 0}, {400, Kind::Town, "", 0}, {460, Kind::Milestone, "", 0}};
    // Milestones at 100 and 460 split the window into 100, 360 and 40 s. Adding the boost at 250
    // and ignoring the purchase at 150 gives 100, 150, 210 and 40. Adding the town at 400 cuts the
    // 210 into 150 and 60.
    EXPECT_EQ(run.LongestWithout({Kind::Milestone}, 0, 500), 360);
    EXPECT_EQ(run.LongestWithout({Kind::Milestone, Kind::Boost}, 0, 500), 210);
    EXPECT_EQ(run.LongestWithout({Kind::Milestone, Kind::Boost, Kind::Town}, 0, 500), 150);
    // Events before 300 are left out, so the stretches are 100, 60 and 40 s; the first runs from
    // the window's start to the town at 400.
    EXPECT_EQ(run.LongestWithout({Kind::Milestone, Kind::Boost, Kind::Town}, 300, 500), 100) << "from the window's start";
    // A window includes its first second but not its last, so an event on the border of two
    // adjoining windows is counted once.
    EXPECT_TRUE(run.Any(Kind::Town, 400, 401));
    EXPECT_FALSE(run.Any(Kind::Town, 300, 400)) << "a window's end is the next window's";
}

}  // namespace
}  // namespace Korvath

namespace Korvath {
namespace {

// What a school could buy or take that the screens show with an effect on its
// income: every offer of the build and upgrade screens (milestones at once,
// desks, hires and recruiting among them) and every timed boost. None may lower
// what the school earns (more places on a poor arena once drew trainees away
// from a good one). The next town, where the build screen offers it, starts a
// fresh school, so what it must bring is a higher fee for every later coin.
// Counts the offers weighed by kind (at once: the milestone's).
using Weighed = std::map<std::string, int>;
int Total(const Weighed& weighed) {
    return std::accumulate(weighed.begin(), weighed.end(), 0, [](int n, const auto& kind) { return n + kind.second; });
}
// Weighs each offer and boost on its own against the same unchanged school. The checks do not stop
// at a failure, so one run names all the offending offers, and the counts add up over the schools
// passed in.
void ExpectNothingOfferedLowersIncome(const std::string& when, const SchoolInfo& school, Weighed& weighed) {
    const double before = IncomeEstimate::CoinsPerSecond(school);
    for (const Offer& offer : SchoolOffers::List(school, Plots)) {
        // Indexed by the value of OfferKind, so the names must stay in the enum's order, and a new
        // kind needs its name in the same place.
        constexpr std::array<const char*, 7> Kinds{"build", "upgrade", "hire", "desk", "recruiting", "claim", "town"};
        // A purchase straight to a milestone is counted under a name of its own, so it cannot hide
        // among the single upgrades.
        ++weighed[offer.toMilestone ? "to the milestone" : Kinds[static_cast<std::size_t>(offer.kind)]];
        // The estimate may fall by one part in 10^12, which leaves room for rounding when an offer
        // does not affect the income.
        EXPECT_GE(IncomeEstimate::CoinsPerSecond(SchoolOffers::After(school, offer)), before * (1 - 1e-12)) << when << ": " << offer.Describe();
    }
    for (const BoostRule& rule : TimedBoosts) {
        BoostState boosts;
        boosts.Grant(rule.kind);
        EXPECT_GE(IncomeEstimate::CoinsPerSecond(school, boosts), before * (1 - 1e-12)) << when << ": " << rule.name;
        ++weighed[std::string(rule.name)];
    }
    if (Towns::GoalReached(school) && Towns::NextTown(school)) {
        ++weighed["town"];
        const std::optional<CommandQuote> town = SchoolCommands::Quote(school, SchoolCommand::NextTown());
        EXPECT_TRUE(town.has_value()) << when << ": the next town is in reach";
        // The check above records a failure but goes on, so the empty case must be kept away from
        // the lines that read the quote.
        if (town) {
            EXPECT_GT(Towns::IncomeFactor(town->reputation), 1) << when << ": the next town";
        }
    }
}

TEST(ShopTraps, NoOfferLowersTheIncomeOfTheSchoolsTheReportsPlayersBuild) {
    std::vector<std::pair<std::string, SchoolInfo>> schools;
    for (const PlayerStyle style : {PlayerStyle::Cheapest, PlayerStyle::BestValue, PlayerStyle::ArenaSaver}) {
        // Each player gets a folder of its own, and the fixed seed makes the runs repeatable.
        const Testing::TempFolder folder("korvath-shop-traps");
        Engine::ApplicationOptions options = Testing::GameTestHost::Options(folder.String());
        options.seed = 1;
        const PlayerRun run = BalanceReport::Play(style, 3600, options, 180);
        // A snapshot every 180 s over 3600 s makes 20, and one may be missing at the end. The
        // label below turns the index into minutes, 3 for the first and 60 for the twentieth, so
        // it must change along with the 180.
        ASSERT_GE(run.schools.size(), 19u) << PlayerStyleName(style);
        for (std::size_t i = 0; i < run.schools.size(); ++i)
            schools.emplace_back(fmt::format("{0} at {1} min", PlayerStyleName(style), 3 * (i + 1)), run.schools[i]);
    }
    // Set up after the last run has ended, so its game does not overlap with theirs. The schools
    // were copied out and outlive the runs.
    Testing::ScreenTestHost host;
    Weighed weighed;
    for (const auto& [when, school] : schools) ExpectNothingOfferedLowersIncome(when, school, weighed);
    // Guards against passing because nothing was weighed: a kind that was not met reads as 0 and
    // fails. Builds, claims and towns are not in the list, so a run without them still passes.
    for (const char* kind : {"upgrade", "to the milestone", "desk", "hire", "recruiting", "DoubleIncome", "MoreRecruit", "FastRegister"})
        EXPECT_GT(weighed[kind], 0) << kind;
    // Three players with at least 19 schools each make 57, so this asks for more than five offers
    // and boosts a school on average.
    EXPECT_GT(Total(weighed), 300) << "the schools are offered things";
}

// The later hours, too long to play here under the sanitizers: the schools the
// report's three players held every half hour of eight hours on seeds 1 to 3,
// as `korvath --balance-report DIR --seed N` leaves them in DIR/schools.tsv
// (written again when the tables change how the players shop).
TEST(ShopTraps, NoOfferLowersTheIncomeOfTheSchoolsTheReportsPlayersHoldOverEightHours) {
    Testing::ScreenTestHost host;
    // The path starts at the source folder, so the test does not depend on where it is run from.
    std::ifstream in(KORVATH_SOURCE_DIR "/tests/game/balance/ReportSchools.tsv");
    ASSERT_TRUE(in) << "the report's schools";
    std::string line;
    // The first line holds the column names.
    std::getline(in, line);
    std::set<std::string> seeds, players;
    double latest = 0;
    int read = 0;
    Weighed weighed;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string seed, player, minute, json;
        std::getline(fields, seed, '\t');
        std::getline(fields, player, '\t');
        std::getline(fields, minute, '\t');
        // Has no tab as its end, so it takes the whole rest of the row.
        std::getline(fields, json);
        const std::string when = fmt::format("seed {0}, {1} at {2} min", seed, player, minute);
        auto school = SchoolInfoJson::Read(json);
        // The reader returns either a school or an error text. The text is fetched just when the
        // check fails; on success the variant holds no string and the fetch would throw.
        ASSERT_TRUE(std::holds_alternative<SchoolInfo>(school)) << when << ": " << std::get<std::string>(school);
        ++read;
        seeds.insert(seed);
        players.insert(player);
        latest = std::max(latest, std::stod(minute));
        ExpectNothingOfferedLowersIncome(when, std::get<SchoolInfo>(school), weighed);
    }
    // Exact seeds and players, so a table written from too few runs, or from other seeds, fails
    // here instead of weakening the test.
    EXPECT_EQ(seeds, (std::set<std::string>{"1", "2", "3"}));
    EXPECT_EQ(players.size(), 3u);
    EXPECT_GE(latest, 480) << "eight hours";
    // Three seeds, three players and 16 half hours make 144 rows.
    EXPECT_GE(read, 3 * 3 * 16) << "every half hour";
    for (const char* kind : {"upgrade", "to the milestone", "desk", "recruiting", "DoubleIncome", "MoreRecruit", "FastRegister"})
        EXPECT_GT(weighed[kind], 0) << kind;
    // More than ten a school on average, so over 1440 for the smallest table allowed.
    EXPECT_GT(Total(weighed), 10 * read) << "the schools are offered things";
}

}  // namespace
}  // namespace Korvath
