// Frames nobody sees (headless runs, fast-forwards) skip the in-between poses of
// the characters' parts and the buttons' looks. They must leave the school
// exactly where drawn frames leave it: a seeded hour of a crowded school earns the
// same coins and ends with the same trainees, in the same states, at the same
// places, either way.
#include "SchoolFixture.h"

#include "game/agents/Trainee.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/SettingExtension.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

using namespace Korvath;
using Korvath::Testing::SchoolFixture;

namespace {

struct SchoolAfter {
    double coinsEarned = 0;
    int trainees = 0;
    long long idSpread = 0;  // ids less the smallest: serial ids go on from run to run
    int byStatus[5] = {};
    long long placeSum = 0;  // positions in thousandths of a unit
    bool operator==(const SchoolAfter&) const = default;
};

class UnseenFrames : public SchoolFixture {
protected:
    // A crowded school: eight staffed desks, three full arenas, the highest recruiting.
    void Crowd() {
        school.Recruit = RecruitInfo{static_cast<int>(GameEntry::DataTable().GetDataTable<DRRecruit>()->Count())};
        school.Receptions.emplace();
        for (int desk = 0; desk < 8; ++desk) school.Receptions->push_back(ReceptionInfo::Create(desk));
        school.Arenas = std::vector<ArenaInfo>{ArenaInfo::Create(0, ArenaType::Dart), ArenaInfo::Create(1, ArenaType::Fireball),
                                               ArenaInfo::Create(2, ArenaType::Double)};
        for (ArenaInfo& arena : *school.Arenas) arena.GetAttributeInfo(ArenaAttribute::Count)->Level = 5;
    }

    // A school with a dart arena beside the fixture's desk.
    void OneDartArena() { school.Arenas = std::vector<ArenaInfo>{ArenaInfo::Create(0, ArenaType::Dart)}; }

    // Runs the school as set up for hours, seen or not.
    SchoolAfter Run(bool seen, int hours) { return Run(seen, {hours}).front(); }
    // The same, telling where the school is after each of the hours (counted
    // from the start, in order) of one run.
    std::vector<SchoolAfter> Run(bool seen, std::initializer_list<int> hours) {
        App().Loop().SetSeen(seen);
        const double before = SettingExtension::GetCoinCount(GameEntry::Setting());
        Engine::Random::Seed(20);
        EnterAndSettle();
        std::vector<SchoolAfter> afters;
        int done = 0;
        for (const int hour : hours) {
            Frames((hour - done) * 3600 * 30);
            done = hour;
            afters.push_back(Look(before));
        }
        return afters;
    }
    SchoolAfter Look(double coinsBefore) const {
        SchoolAfter after;
        std::vector<int> ids;
        after.coinsEarned = SettingExtension::GetCoinCount(GameEntry::Setting()) - coinsBefore;
        for (auto* logic : GameEntry::Entity().GetEntities(TraineeAsset)) {
            const auto* trainee = dynamic_cast<const Trainee*>(logic);
            if (trainee == nullptr) continue;
            ++after.trainees;
            ids.push_back(trainee->Id());
            ++after.byStatus[static_cast<int>(trainee->CurrentStatus())];
            const Engine::Vector3 p = trainee->CachedNode().Position();
            after.placeSum += std::llround(p.x * 1000) + std::llround(p.y * 1000);
        }
        const int smallest = ids.empty() ? 0 : *std::min_element(ids.begin(), ids.end());
        for (const int id : ids) after.idSpread += id - smallest;
        return after;
    }
    // A second game in the same data folder: earnings are counted from its own start.
    void StartAgain() {
        TearDown();
        school = {};
        SetUp();
    }
};

// After its first hour and after its eighth: a crowded school's animators sleep
// and wake thousands of times an hour, through every state the school has.
TEST_F(UnseenFrames, ACrowdedSchoolsFirstHourAndEighthEndTheSameWhetherOrNotTheirFramesAreSeen) {
    Crowd();
    const std::vector<SchoolAfter> seen = Run(true, {1, 8});
    StartAgain();
    Crowd();
    const std::vector<SchoolAfter> unseen = Run(false, {1, 8});
    EXPECT_GT(seen[0].coinsEarned, 100000) << "the hour was not crowded";
    EXPECT_GT(seen[0].trainees, 20);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].coinsEarned, unseen[i].coinsEarned) << i;
        EXPECT_EQ(seen[i].trainees, unseen[i].trainees) << i;
        EXPECT_EQ(seen[i].idSpread, unseen[i].idSpread) << i;
        for (int status = 0; status < 5; ++status) EXPECT_EQ(seen[i].byStatus[status], unseen[i].byStatus[status]) << i << " " << status;
        EXPECT_EQ(seen[i].placeSum, unseen[i].placeSum) << i;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The same on small schools, over an hour and over a working day: the fixture's
// one desk with nothing to teach (its trainees leave unregistered, earning
// nothing), and the desk with a dart arena, whose queue moves up a place at a time.
TEST_F(UnseenFrames, SmallSchoolsEndTheSameOverAnHourAndOverEightWhetherOrNotTheirFramesAreSeen) {
    struct Case {
        const char* name;
        bool dartArena;
        int hours;
        double leastCoins;
    };
    const Case cases[] = {{"one desk, an hour", false, 1, 0}, {"one desk, eight hours", false, 8, 0},
                          {"a dart arena, an hour", true, 1, 6000}, {"a dart arena, eight hours", true, 8, 50000}};
    for (const Case& c : cases) {
        SchoolAfter runs[2];
        for (const bool seen : {true, false}) {
            StartAgain();
            if (c.dartArena) OneDartArena();
            runs[seen ? 0 : 1] = Run(seen, c.hours);
        }
        const SchoolAfter& seen = runs[0];
        const SchoolAfter& unseen = runs[1];
        EXPECT_GE(seen.coinsEarned, c.leastCoins) << c.name;
        EXPECT_EQ(seen, unseen) << c.name << ": " << seen.coinsEarned << " coins seen, " << unseen.coinsEarned << " unseen";
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
