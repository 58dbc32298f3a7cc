/*
 * Measures the game's pacing by letting scripted players drive the real game loop and recording
 * what they buy and earn. Run forks one child per player style; the child calls Play and writes
 * its PlayerRun as tagged lines to a part file. The parent waits for the children, reads the part
 * files back with ReadRun, writes the report files and prints Summarize's verdicts. Inside Play
 * each pass decides, samples, keeps snapshots and hour marks, and only then ticks one frame.
 * Events are appended in time order, which the PlayerRun queries rely on.
 */
#include "game/balance/BalanceReport.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "framework/datatable/DataTableManager.h"
#include "game/data/DRIncome.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameController.h"
#include "game/entry/GameEntry.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/SchoolInfoJson.h"
#include "game/save/SettingExtension.h"
#include "game/school/BusinessMode.h"
#include "game/school/GameScene.h"
#include "game/school/GameSceneConfigs.h"
#include "game/save/IncomeEstimate.h"
#include "game/school/TrainingArea.h"
#include "game/session/BoostPrices.h"
#include "game/session/Towns.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Korvath {
namespace {

// Run starts its children in this order and uses the same index to name the player whose child
// failed.
constexpr std::array<PlayerStyle, 3> Players{PlayerStyle::Cheapest, PlayerStyle::BestValue, PlayerStyle::ArenaSaver};
// Indexed by the numeric value of BalanceEvent::Kind, so the order has to follow that enum.
constexpr const char* EventKinds[] = {"purchase", "arena", "milestone", "boost", "town"};

// Null until the business mode exists and has its scene; Play polls this to learn when the school
// stands.
const GameScene* SchoolScene(const GameController& controller) {
    const auto* mode = controller.Mode<BusinessMode>();
    return mode != nullptr ? mode->GameScene() : nullptr;
}

// A level counts as a milestone when the income table has a row for exactly that arena type and
// level. Level 1 is excluded even if it has a row, because it is the starting level.
bool IsMilestone(ArenaType kind, int level) {
    const auto* incomes = GameEntry::DataTable().GetDataTable<DRIncome>();
    return level > 1 && incomes != nullptr && incomes->GetDataRow([&](const DRIncome& r) { return r.Type() == kind && r.Lv() == level; }) != nullptr;
}

std::filesystem::path MakeDataFolder() {
    // mkdtemp overwrites the X characters in place, so the pattern has to be a writable string. An
    // empty path tells Play that no folder could be made.
    std::string pattern = (std::filesystem::temp_directory_path() / "korvath-balance-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// One run as lines of tab-separated fields, for the hand-over from a player's process.
void WriteRun(const PlayerRun& run, std::ostream& out) {
    // The plain placeholders print a double with as many digits as it takes to read the same value
    // back, so the hand-over loses no precision.
    for (const BalanceSample& s : run.samples) out << fmt::format("S\t{0}\t{1}\t{2}\t{3}\n", s.seconds, s.coins, s.earnedPerMinute, s.purchases);
    // The detail contains spaces, so it goes last and is read up to the end of the line.
    for (const BalanceEvent& e : run.events)
        out << fmt::format("E\t{0}\t{1}\t{2}\t{3}\n", e.seconds, static_cast<int>(e.kind), e.price, e.detail);
    for (const HourMark& h : run.hours)
        out << fmt::format("H\t{0}\t{1}\t{2}\t{3}\t{4}\t{5}\t{6}\t{7}\n", h.hour, h.earnedPerMinute, h.fivePercentMinutes, h.awaySpent, h.awayCoins,
                           h.bestSingle, h.fivePercentFirst, h.bestSingleWhat);
    // ReadRun works line by line, so each school's JSON has to fit on a single line.
    for (const SchoolInfo& school : run.schools) out << "W\t" << SchoolInfoJson::Write(school) << '\n';
}

// Undoes WriteRun by dispatching on the first field; lines with another tag are skipped. An absent
// or empty file gives a run without samples, which Run treats as a failed player.
PlayerRun ReadRun(PlayerStyle style, std::istream& in) {
    PlayerRun run{.style = style};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tag;
        std::getline(fields, tag, '\t');
        if (tag == "S") {
            BalanceSample s;
            fields >> s.seconds >> s.coins >> s.earnedPerMinute >> s.purchases;
            run.samples.push_back(s);
        } else if (tag == "E") {
            BalanceEvent e;
            int kind = 0;
            fields >> e.seconds >> kind >> e.price;
            // Extraction stops at the tab after the price. Dropping that tab here keeps it out of
            // the detail.
            fields.get();
            std::getline(fields, e.detail);
            e.kind = static_cast<BalanceEvent::Kind>(kind);
            run.events.push_back(std::move(e));
        } else if (tag == "H") {
            HourMark h;
            fields >> h.hour >> h.earnedPerMinute >> h.fivePercentMinutes >> h.awaySpent >> h.awayCoins >> h.bestSingle;
            fields.get();
            // Split at tabs rather than with >>, because a text such as "desk 2 to 5" has spaces
            // and either text may be empty; an empty one then still holds its place.
            std::getline(fields, h.fivePercentFirst, '\t');
            std::getline(fields, h.bestSingleWhat);
            run.hours.push_back(std::move(h));
        } else if (tag == "W") {
            std::string json;
            std::getline(fields, json);
            if (auto school = SchoolInfoJson::Read(json); std::holds_alternative<SchoolInfo>(school)) run.schools.push_back(std::get<SchoolInfo>(std::move(school)));
        }
    }
    return run;
}

std::string Minutes(double seconds) { return seconds < 0 ? std::string("never") : fmt::format("{0:.1f} min", seconds / 60); }

// Change in percent: from 200 to 250 is 25. A starting value of zero gives 0 instead of a division
// by zero.
double Rise(double before, double after) { return before > 0 ? (after / before - 1) * 100 : 0; }

// What AwayMinutes of the school's income would buy: the best single purchase,
// how much of it a 5 % rise costs best value first, and how far all of it goes.
HourMark MarkHour(int hour, const SchoolInfo& school, double reputation, double perMinute, std::span<const int> plots) {
    // With 2 coins per second and a town factor of 1, the away pay is 2 * 60 * 480 = 57600 coins.
    // Rises are compared on the estimate without the factor.
    const double now = IncomeEstimate::CoinsPerSecond(school);
    HourMark mark{.hour = hour, .earnedPerMinute = perMinute, .awayCoins = now * 60 * Towns::IncomeFactor(reputation) * BalanceReport::AwayMinutes};
    const double purse = mark.awayCoins;
    for (const Offer& offer : SchoolOffers::List(school, plots)) {
        // An offer beyond the purse counts as no rise, and the strict comparison with an initial 0
        // means an offer that does not raise income is never named as the best.
        const double rise = offer.price <= purse ? Rise(now, IncomeEstimate::CoinsPerSecond(SchoolOffers::After(school, offer))) : 0;
        if (rise > mark.bestSingle) {
            mark.bestSingle = rise;
            mark.bestSingleWhat = offer.Describe();
        }
    }
    // Coins per minute of the away pay, used below to turn coins spent into minutes of income.
    const double income = purse / BalanceReport::AwayMinutes;
    SchoolInfo spent = school;
    double left = purse;
    // Greedy spending: each round lists the offers anew for the school as it then stands and buys
    // the one with the most income per coin. The cap bounds the loop should free offers that raise
    // income keep coming.
    for (int bought = 0; bought < 10000; ++bought) {
        const double base = IncomeEstimate::CoinsPerSecond(spent);
        const Offer* best = nullptr;
        double bestValue = 0;
        // Kept in a named vector because best points into it until the purchase has been applied.
        const std::vector<Offer> offers = SchoolOffers::List(spent, plots);
        for (const Offer& offer : offers) {
            if (offer.price > left) continue;
            const double gain = IncomeEstimate::CoinsPerSecond(SchoolOffers::After(spent, offer)) - base;
            // Gain per coin: 3 for 100 coins is worth 0.03 and 1 for 20 coins 0.05, so the second
            // wins. A free offer is ranked by its gain alone, which avoids dividing by zero.
            const double value = offer.price > 0 ? gain / offer.price : gain;
            if (gain > 0 && (best == nullptr || value > bestValue)) {
                best = &offer;
                bestValue = value;
            }
        }
        if (best == nullptr) break;
        if (bought == 0) mark.fivePercentFirst = best->Describe();
        left -= best->price;
        spent = SchoolOffers::After(spent, *best);
        // Records only the first time the total rise since the start reaches 5 %. With 12000 of
        // 57600 coins spent at 120 coins per minute, the mark is 100 minutes.
        if (mark.fivePercentMinutes < 0 && Rise(now, IncomeEstimate::CoinsPerSecond(spent)) >= 5 && income > 0)
            mark.fivePercentMinutes = (purse - left) / income;
    }
    mark.awaySpent = Rise(now, IncomeEstimate::CoinsPerSecond(spent));
    return mark;
}
const char* Verdict(bool met) { return met ? "ok" : "MISSED"; }

// Prints the run's figures, each with its goal; true when every goal was met.
bool Summarize(const PlayerRun& run, double seconds) {
    using Kind = BalanceEvent::Kind;
    using namespace BalanceReport;
    bool met = true;
    // Folds a goal into the overall result while returning the word to print. A goal counts only
    // if its check runs, so a run too short for a figure is not judged on it.
    const auto check = [&met](bool ok) {
        met &= ok;
        return Verdict(ok);
    };
    // The run needs at least one sample, since the line printed below reads the last one; Run
    // returns before this point if a player has none.
    const double third = run.ArenaAt(3);
    // The minimum keeps a run shorter than ten minutes from counting time after its end as
    // waiting.
    const double wait = run.LongestGap(std::min(600.0, seconds));
    std::printf("  %-12s arenas at %s, %s, %s (third by minute 8: %s); longest wait in the first 10 min %.0f s (%s); %d purchases; %.4g coins/min at the end\n",
                std::string(PlayerStyleName(run.style)).c_str(), Minutes(run.ArenaAt(1)).c_str(), Minutes(run.ArenaAt(2)).c_str(), Minutes(third).c_str(),
                check(third >= 0 && third < ThirdArenaBySeconds), wait, check(wait <= LongestEarlyWaitSeconds), run.samples.back().purchases,
                run.samples.back().earnedPerMinute);
    std::string perHour;
    int fewest = -1;
    // Only full hours count: a run of 5400 s is judged on its first hour alone. The small
    // tolerance keeps an hour that ends exactly with the run, and fewest stays -1 if there is no
    // full hour.
    for (int h = 1; h * 3600.0 <= seconds + 1e-6; ++h) {
        const int n = run.PurchasesBetween((h - 1) * 3600.0, h * 3600.0);
        perHour += fmt::format(" {0}", n);
        fewest = fewest < 0 ? n : std::min(fewest, n);
    }
    if (fewest >= 0) std::printf("               purchases in each hour:%s (fewest %d: %s)\n", perHour.c_str(), fewest, check(fewest >= FewestPurchasesAnHour));
    for (const BalanceEvent& e : run.events)
        if (e.kind == Kind::Town) std::printf("               %s at %s\n", e.detail.c_str(), Minutes(e.seconds).c_str());
    if (seconds > 3600) {
        // Each half hour from the first hour on, with what came in it: a milestone, a boost worth taking, a town.
        std::string halves;
        // A run of 3 h gives four entries, for example "M MB - T". The last window is cut at the
        // end of the run, and the tolerance avoids an empty one when the end falls on a boundary.
        for (double from = 3600; from + 1e-6 < seconds; from += LongestQuietSeconds) {
            const double to = std::min(seconds, from + LongestQuietSeconds);
            std::string what;
            if (run.Any(Kind::Milestone, from, to)) what += 'M';
            if (run.Any(Kind::Boost, from, to)) what += 'B';
            if (run.Any(Kind::Town, from, to)) what += 'T';
            halves += " " + (what.empty() ? std::string("-") : what);
        }
        // Events are stamped on decision ticks, so the goal below allows one DecideSeconds on top:
        // a stretch of 1801 s still passes.
        const double quiet = run.LongestWithout({Kind::Milestone, Kind::Boost, Kind::Town}, 3600, seconds);
        std::printf("               after the first hour: longest without a milestone %.0f min; without a milestone, boost worth taking or town %.1f min (%s)\n",
                    run.LongestWithout({Kind::Milestone}, 3600, seconds) / 60, quiet / 60, check(quiet <= LongestQuietSeconds + DecideSeconds));
        std::printf("               each half hour (M milestone, B boost, T town):%s\n", halves.c_str());
    }
    if (seconds >= 2 * 3600) {
        // Both figures are ten-minute means, which evens out single samples: 4000 at two hours and
        // 14000 at the end give a growth of 3.5.
        const double at2 = run.EarnedPerMinuteAt(2 * 3600), atEnd = run.EarnedPerMinuteAt(seconds);
        const double growth = at2 > 0 ? atEnd / at2 : 0;
        std::printf("               coins/min at 2 h %.4g, at the end %.4g: x%.2f (%s)\n", at2, atEnd, growth, check(growth >= GrowthFromHour2));
    }
    for (const HourMark& h : run.hours) {
        // Negative means that even the whole away pay, 480 minutes of income, did not reach the 5
        // % rise.
        const std::string chain = h.fivePercentMinutes < 0 ? std::string("more than 8 h") : fmt::format("{0:.0f} min", h.fivePercentMinutes);
        std::printf("               8 h away from hour %d pay %.4g: best single purchase +%.1f%% (%s: %s); all of it +%.0f%%, +5%% from %s of it\n", h.hour,
                    h.awayCoins, h.bestSingle, h.bestSingleWhat.empty() ? "none" : h.bestSingleWhat.c_str(), check(h.bestSingle >= AwayPurchasePercent),
                    h.awaySpent, chain.c_str());
    }
    return met;
}

}  // namespace

// The counter moves only on arena events, because the kind is tested first.
double PlayerRun::ArenaAt(int n) const {
    int seen = 0;
    for (const BalanceEvent& e : events)
        if (e.kind == BalanceEvent::Kind::Arena && ++seen == n) return e.seconds;
    return -1;
}

// The end is exclusive, so a purchase at exactly 3600 s belongs to the second hour and is not
// counted twice.
int PlayerRun::PurchasesBetween(double from, double to) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const BalanceEvent& e) {
        return e.kind == BalanceEvent::Kind::Purchase && e.seconds >= from && e.seconds < to;
    }));
}

// Measures from edge to edge: between 3600 and 7200 with events at 4000 and 6500 the stretches are
// 400, 2500 and 700, giving 2500. Without a matching event the whole span is returned.
double PlayerRun::LongestWithout(std::initializer_list<BalanceEvent::Kind> kinds, double from, double to) const {
    double last = from, longest = 0;
    for (const BalanceEvent& e : events) {
        if (std::find(kinds.begin(), kinds.end(), e.kind) == kinds.end() || e.seconds < from || e.seconds > to) continue;
        longest = std::max(longest, e.seconds - last);
        last = e.seconds;
    }
    return std::max(longest, to - last);
}

bool PlayerRun::Any(BalanceEvent::Kind kind, double from, double to) const {
    return std::any_of(events.begin(), events.end(), [&](const BalanceEvent& e) { return e.kind == kind && e.seconds >= from && e.seconds < to; });
}

// At 3600 this averages the samples after 3000 up to and including 3600; the tolerance keeps a
// sample taken right at the mark. No samples give 0.
double PlayerRun::EarnedPerMinuteAt(double at) const {
    double sum = 0;
    int n = 0;
    for (const BalanceSample& s : samples)
        if (s.seconds > at - 600 && s.seconds <= at + 1e-6) {
            sum += s.earnedPerMinute;
            ++n;
        }
    return n > 0 ? sum / n : 0;
}

// Purchases at 12, 40 and 95 with until = 100 give waits of 12, 28, 55 and 5, so 55. Stopping at
// the first later purchase relies on events being in time order.
double PlayerRun::LongestGap(double until) const {
    double last = 0, longest = 0;
    for (const BalanceEvent& e : events) {
        if (e.kind != BalanceEvent::Kind::Purchase) continue;
        if (e.seconds > until) break;
        longest = std::max(longest, e.seconds - last);
        last = e.seconds;
    }
    return std::max(longest, until - last);
}

namespace BalanceReport {

// Boots a whole application on an empty data folder, ticks it until the school stands, then plays
// by the game clock. A failed start returns a run without samples, which is how callers recognise
// it.
PlayerRun Play(PlayerStyle style, double seconds, const Engine::ApplicationOptions& base, double snapshotEvery) {
    PlayerRun run{.style = style};
    const std::filesystem::path folder = MakeDataFolder();
    if (folder.empty()) {
        Engine::Log::Error("Balance report: cannot make a data folder in {0}.", std::filesystem::temp_directory_path().string());
        return run;
    }
    {
        // The loop below ticks the frames itself and takes its length from seconds, so the time
        // limit, screenshot, recording and playback settings of base are cleared in this copy.
        Engine::ApplicationOptions options = base;
        options.headless = true;
        options.dataDir = folder.string();
        options.seconds.reset();
        options.screenshotPath.clear();
        options.recordPath.clear();
        options.playPath.clear();
        // The players watch the reward videos they ask for to the end.
        options.ads = Engine::DesktopAdAnswer::Succeed;
        Engine::Application app(options);
        if (app.Start() != 0) return run;
        GameBootstrap game(app);
        game.StartGame();
        // Passes a fixed step rather than measured time, so hours of play need not take hours.
        const auto frame = [&app] { app.Loop().Tick(Engine::Application::FrameSeconds); };
        // The main procedure opens the session once the tables are in; the school stands soon after.
        const auto open = [&game] { return game.Session() != nullptr && SchoolScene(*game.Session()) != nullptr && game.Session()->SourceBarFormSerialId(); };
        // Waits at most 3000 frames. The condition is tested again afterwards, before the session
        // is dereferenced.
        for (int i = 0; i < 3000 && !open(); ++i) frame();
        const GameScene* scene = open() ? SchoolScene(*game.Session()) : nullptr;
        if (scene == nullptr) {
            Engine::Log::Error("Balance report: the school never opened.");
            return run;
        }
        std::vector<int> plots;
        for (const TrainingArea* area : scene->Configs()->TrainingAreas) plots.push_back(area->Index());
        // SchoolOffers::List builds on the first free plot in this order, so sorting makes that
        // the lowest free index.
        std::sort(plots.begin(), plots.end());

        GameController& controller = *game.Session();
        const ScriptedPlayer player(style);
        const auto coins = [] { return SettingExtension::GetCoinCount(GameEntry::Setting()); };
        // Clock and purse are read only once the school is open, so loading time and the opening
        // coins do not count as play or earnings.
        const double start = app.Loop().Clock().Time();
        const double startCoins = coins();
        // spent: coins that left the purse other than by earning (purchases, a town's
        // fresh start); bonus: coins that came other than by the school's lessons (windfalls).
        double spent = 0, bonus = 0, nextDecision = 0, nextSample = 0;
        int nextHour = 1;
        double nextSnapshot = snapshotEvery;
        int purchases = 0;
        std::deque<std::pair<double, double>> earned;  // (time, coins earned so far) over the last minute
        // Rebuilds the coins earned from the purse: starting with 100, now holding 250, with 400
        // spent and 50 from windfalls, the school has earned 250 + 400 - 50 - 100 = 500.
        const auto sample = [&](double t) {
            const double total = coins() + spent - bonus - startCoins;
            earned.emplace_back(t, total);
            while (earned.size() > 1 && earned.front().first < t - 60) earned.pop_front();
            // The window is shorter than a minute early on, so the gain is scaled: 150 coins in 30
            // s give 300 per minute. The first sample has no window and records 0.
            const double window = t - earned.front().first;
            run.samples.push_back({t, coins(), window > 0 ? (total - earned.front().second) * 60 / window : 0, purchases});
        };
        for (double t = 0; t <= seconds; t = app.Loop().Clock().Time() - start) {
            const double reputation = controller.Reputation();
            // Moving to the next town comes before buying; a tick that tries it makes no other
            // purchase.
            if (t >= nextDecision && Towns::GoalReached(controller.School()) && Towns::NextTown(controller.School())) {
                // The next town is in reach: opened through the build screen's command, the school standing anew at the next frame.
                nextDecision += DecideSeconds;
                const double before = coins();
                if (controller.Execute(SchoolCommand::NextTown()) == CommandResult::Done) {
                    // Books the change of purse as spending so that the earned total does not
                    // jump: 5000 coins before and 200 after add 4800.
                    spent += before - coins();
                    run.events.push_back({t, BalanceEvent::Kind::Town, fmt::format("town {0}, reputation {1:.1f}", controller.School().Id, controller.Reputation()), 0});
                }
            } else if (t >= nextDecision) {
                // Advances from the planned time rather than from t, so frame lengths do not make
                // the schedule drift.
                nextDecision += DecideSeconds;
                if (const std::optional<AdType> boost =
                        ScriptedPlayer::ChooseBoost(controller.School(), controller.Boosts(), coins(), plots);
                    boost && controller.BoostOffered(*boost)) {
                    // Jade pays when there is enough of it; otherwise the player watches the
                    // video.
                    const bool byJade = controller.Jade() >= BoostPrices::JadePriceOf(*boost);
                    // The expected payout, worked out before the boost is taken and used only to
                    // recognise its arrival.
                    const double windfall = IncomeEstimate::CoinsPerSecond(controller.School()) * 60 * WindfallMinutes * Towns::IncomeFactor(reputation);
                    const double before = coins();
                    if (byJade ? controller.BuyBoost(*boost) == CommandResult::Done : controller.WatchBoostVideo(*boost)) {
                        run.events.push_back({t, BalanceEvent::Kind::Boost, fmt::format("{0} by {1}", AdTypeName(*boost), byJade ? "jade" : "video"), 0});
                        // Ticks at most 30 frames until the purse has grown by half the expected
                        // windfall, so the payout need not match the estimate exactly.
                        if (*boost == AdType::Windfall) {
                            // A video's reward arrives a frame or so later; what came is counted apart from the earnings.
                            for (int i = 0; i < 30 && coins() < before + windfall / 2; ++i) frame();
                            bonus += coins() - before;
                        }
                    }
                }
                // Chooses again after every purchase, because school and purse have changed. A
                // refused purchase ends the loop; otherwise the same offer could be chosen
                // forever.
                while (const std::optional<Offer> offer = player.Choose(controller.School(), coins(), plots)) {
                    if (!SchoolOffers::Buy(controller, *offer)) break;
                    spent += offer->price;
                    ++purchases;
                    run.events.push_back({t, BalanceEvent::Kind::Purchase, offer->Describe(), offer->price});
                    // A new arena is logged twice at the same time, as a purchase and as an arena,
                    // both with its price. Adding up the log's prices has to leave one of them
                    // out.
                    if (offer->kind == OfferKind::BuildArena) run.events.push_back({t, BalanceEvent::Kind::Arena, offer->Describe(), offer->price});
                    if (offer->kind == OfferKind::UpgradeAttribute && offer->attribute == ArenaAttribute::TeachingIncome &&
                        IsMilestone(offer->arenaType, offer->level))
                        run.events.push_back({t, BalanceEvent::Kind::Milestone, offer->Describe(), 0});
                    // Claimed inside the loop so that the next choice already sees the school with
                    // its decorations.
                    SchoolOffers::ClaimDecorations(controller);
                }
            }
            if (t >= nextSample) {
                nextSample += SampleSeconds;
                sample(t);
            }
            if (snapshotEvery > 0 && t >= nextSnapshot) {
                nextSnapshot += snapshotEvery;
                run.schools.push_back(controller.School());
            }
            if (t >= nextHour * 3600.0) {
                run.hours.push_back(MarkHour(nextHour, controller.School(), reputation, run.EarnedPerMinuteAt(t), plots));
                ++nextHour;
            }
            frame();
        }
        // The run's last state, whatever the sampling step.
        const double end = app.Loop().Clock().Time() - start;
        if (run.samples.empty() || run.samples.back().seconds < end) sample(end);
        // Frame times may not land exactly on the last due moment, so a snapshot or hour mark due
        // within DecideSeconds of the end is still taken. An 8 h run thus keeps its entry for hour
        // 8.
        if (snapshotEvery > 0 && nextSnapshot <= end + DecideSeconds) run.schools.push_back(controller.School());
        if (nextHour * 3600.0 <= end + DecideSeconds)
            run.hours.push_back(MarkHour(nextHour, controller.School(), controller.Reputation(), run.EarnedPerMinuteAt(end), plots));
    }
    // The block above has closed by now, so game and application are destroyed before their data
    // folder goes.
    std::filesystem::remove_all(folder);
    return run;
}

int Run(const std::string& dir, double seconds, const Engine::ApplicationOptions& base) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "korvath: cannot make the report folder '%s': %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    std::vector<pid_t> children;
    for (const PlayerStyle style : Players) {
        // The parent creates no Application itself, so each child starts without any game state to
        // inherit.
        const pid_t pid = ::fork();
        if (pid < 0) {
            std::perror("korvath: fork");
            return 1;
        }
        if (pid == 0) {
            std::ofstream part(std::filesystem::path(dir) / fmt::format(".{0}.part", PlayerStyleName(style)));
            WriteRun(Play(style, seconds, base, SchoolSnapshotSeconds), part);
            // Closed by hand because _Exit runs no destructors; the stream's state then also tells
            // whether the last buffered data was written.
            part.close();
            // Leaves without exit handlers or flushing stdio, so output the parent had buffered
            // before the fork is not printed again by the child.
            std::_Exit(part ? 0 : 1);
        }
        children.push_back(pid);
    }
    bool failed = false;
    // Goes on through the remaining children after a failure, so that they are waited for before
    // the part files are read and removed.
    for (std::size_t i = 0; i < children.size(); ++i) {
        int status = 0;
        if (::waitpid(children[i], &status, 0) < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) continue;
        failed = true;
        const std::string player(PlayerStyleName(Players[i]));
        if (WIFSIGNALED(status)) std::fprintf(stderr, "korvath: the %s player's school stopped on signal %d\n", player.c_str(), WTERMSIG(status));
        else std::fprintf(stderr, "korvath: the %s player's school exited with %d\n", player.c_str(), WEXITSTATUS(status));
    }
    std::vector<PlayerRun> runs;
    for (const PlayerStyle style : Players) {
        const auto partPath = std::filesystem::path(dir) / fmt::format(".{0}.part", PlayerStyleName(style));
        std::ifstream part(partPath);
        runs.push_back(ReadRun(style, part));
        part.close();
        std::filesystem::remove(partPath, error);
        // Catches a player whose Play gave up early: its child still writes an empty part file and
        // exits with 0.
        failed |= runs.back().samples.empty();
    }
    if (failed) {
        std::fprintf(stderr, "korvath: a scripted player did not finish (see its log above)\n");
        return 1;
    }

    std::ofstream csv(std::filesystem::path(dir) / "balance.csv");
    csv << "player,seconds,coins,earned_per_minute,purchases\n";
    for (const PlayerRun& run : runs)
        for (const BalanceSample& s : run.samples)
            csv << fmt::format("{0},{1:.0f},{2:.2f},{3:.2f},{4}\n", PlayerStyleName(run.style), s.seconds, s.coins, s.earnedPerMinute, s.purchases);
    std::ofstream log(std::filesystem::path(dir) / "purchases.csv");
    log << "player,seconds,event,what,price\n";
    for (const PlayerRun& run : runs)
        for (const BalanceEvent& e : run.events)
            log << fmt::format("{0},{1:.0f},{2},{3},{4:.0f}\n", PlayerStyleName(run.style), e.seconds, EventKinds[static_cast<int>(e.kind)], e.detail, e.price);
    std::ofstream(std::filesystem::path(dir) / "balance.svg") << Plot(runs, seconds);
    // Snapshots start after the first interval, not at zero, so entry i belongs to (i + 1) * 30
    // minutes: the first row says 30, the second 60.
    std::ofstream schools(std::filesystem::path(dir) / "schools.tsv");
    schools << "seed\tplayer\tminute\tschool\n";
    for (const PlayerRun& run : runs)
        for (std::size_t i = 0; i < run.schools.size(); ++i)
            schools << fmt::format("{0}\t{1}\t{2:.0f}\t{3}\n", base.seed, PlayerStyleName(run.style), (i + 1) * SchoolSnapshotSeconds / 60,
                                   SchoolInfoJson::Write(run.schools[i]));

    std::printf("balance report over %s in %s (seed %llu)\n", Minutes(seconds).c_str(), dir.c_str(), static_cast<unsigned long long>(base.seed));
    bool allMet = true;
    // The compound assignment does not short-circuit, so every player's figures are printed even
    // after one has missed a goal.
    for (const PlayerRun& run : runs) allMet &= Summarize(run, seconds);
    std::printf("%s\n", allMet ? "every goal met" : "a goal was missed (see 'MISSED' above)");
    // A missed goal shows only in the text; a non-zero code is kept for reports that could not be
    // made.
    return 0;
}

}  // namespace BalanceReport

}  // namespace Korvath
