// The school's whole loop on the shipped tables and templates: trainees come in,
// register at staffed desks, train at the arenas and walk out; the balance,
// the queues and the walls are checked against what the trainees were seen doing.
#include "SchoolFixture.h"

#include "game/agents/RegisteredTrainer.h"
#include "game/agents/RoleConfigs.h"
#include "game/agents/Trainee.h"
#include "game/agents/states/ReceptionState.h"
#include "game/entities/effects/CoinEffect.h"
#include "game/entities/effects/CoinTextEffect.h"
#include "game/save/ArenaAttribute.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/save/SettingExtension.h"
#include "game/school/GameScene.h"
#include "game/school/NotFixedArena.h"
#include "game/school/RegisteredArea.h"
#include "game/school/TrainingArea.h"
#include "game/util/Utilities.h"

#include "framework/entity/ShowEntitySuccessEventArgs.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SortingGroup.h"

#include <cmath>
#include <map>
#include <set>

using namespace Korvath;
using Korvath::Testing::SchoolFixture;

namespace {

// Looks the trainees up afresh on each call, so a pointer from an earlier call need not still be
// shown. Anything under the asset whose logic is not a Trainee is skipped.
std::vector<Trainee*> LiveTrainees() {
    std::vector<Trainee*> all;
    for (auto* logic : GameEntry::Entity().GetEntities(SchoolFixture::TraineeAsset)) {
        if (auto* t = dynamic_cast<Trainee*>(logic)) all.push_back(t);
    }
    return all;
}

// Whether the segment from a to b touches the rectangle (Liang–Barsky clipping).
bool SegmentHitsRect(Engine::Vector2 a, Engine::Vector2 b, const Engine::Rect& r) {
    // t0 to t1 is the part of the segment still inside the rectangle's extent on the axes handled
    // so far, with 0 at a and 1 at b. From (0, 0) to (4, 2) against x 1..2 and y 0..1, x narrows
    // it to 0.25..0.5 and y (0..0.5) leaves that standing: a hit. Against y 1.5..2, y gives
    // 0.75..1, so t0 = 0.75 passes t1 = 0.5: a miss.
    float t0 = 0;
    float t1 = 1;
    const float d[] = {b.x - a.x, b.y - a.y};
    // The edges are taken relative to a, so dividing them by d gives the fraction of the segment
    // at which each edge is crossed.
    const float lo[] = {r.x - a.x, r.y - a.y};
    const float hi[] = {r.x + r.width - a.x, r.y + r.height - a.y};
    for (int axis = 0; axis < 2; ++axis) {
        // With almost no movement on this axis the division below would blow up. The segment then
        // stays at relative 0, so it can only hit if 0 lies between lo and hi. When both axes come
        // here, the test is simply whether the point a is in the rectangle.
        if (std::abs(d[axis]) < 1e-6f) {
            if (lo[axis] > 0 || hi[axis] < 0) return false;
            continue;
        }
        float near = lo[axis] / d[axis];
        float far = hi[axis] / d[axis];
        // Moving in the negative direction meets the high edge first, so the two fractions come
        // out reversed.
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        // The comparison is strict, so a segment that only grazes an edge or a corner still counts
        // as a hit.
        if (t0 > t1) return false;
    }
    return true;
}

// What the run saw every trainee do, frame by frame.
struct TraineeWatch {
    // Filled by the fixture's show handler rather than by Observe, and not erased when a trainee
    // leaves, so its size is the number of trainees that ever came in.
    std::map<int, Direction> shown;                // id → the street end it came from
    std::map<int, Engine::Vector3> lastPosition;   // of the trainees still shown
    // These three are sets of ids, so a trainee seen in the same state for many frames counts
    // once, and their sizes can be multiplied by the fee and the income.
    std::set<int> registered;                      // paid the fee (left the desk with a kind)
    std::set<int> training;                        // seen on a facility
    std::set<int> trained;                         // off the facility again: paid the income
    std::vector<std::string> faults;
    // Filled by Settle once the scene stands; while it is empty the wall check finds nothing.
    std::vector<Engine::Rect> walls;
    int hiddenAtStreetEnd = 0;

    // Compares the trainees live now with what the previous call stored, so it has to run after
    // each frame: a status that comes and goes between two calls leaves no trace, and the wall
    // check takes the path between calls as one straight line.
    void Observe(const GameSceneConfigs& configs) {
        std::set<int> live;
        for (Trainee* t : LiveTrainees()) {
            const int id = t->Id();
            live.insert(id);
            const Engine::Vector3 p = t->CachedNode().Position();
            // Having a kind is not enough, since the trainee may still be in the registration
            // area. It counts once its area is something else; a null area also passes, because
            // the cast of null gives null.
            if (t->ExpectedArenaType() != ArenaType::None && dynamic_cast<const RegisteredArea*>(t->Area()) == nullptr) {
                registered.insert(id);
            }
            // The else branch needs an earlier sighting in training, so a trainee on its way to a
            // facility is not taken for one that has finished.
            if (t->CurrentStatus() == TraineeStatus::Training) training.insert(id);
            else if (training.contains(id)) trained.insert(id);
            // The first sighting has no earlier position to draw a segment from. Changes of place
            // while not Moving, such as getting onto a facility, are left out of the wall check.
            if (const auto it = lastPosition.find(id); it != lastPosition.end() && t->Moving()) {
                for (const Engine::Rect& wall : walls) {
                    if (SegmentHitsRect({it->second.x, it->second.y}, {p.x, p.y}, wall)) {
                        faults.push_back(Utilities::Text::Format("trainee {0} walked through a wall at ({1}, {2})", id, p.x, p.y));
                    }
                }
            }
            if (t->Moving()) {
                // The expected order is ten times y, cut towards zero and negated: y 1.27 gives
                // -12 and y -0.55 gives 5, so a lower trainee has the higher order.
                const int order = t->CachedNode().GetComponent<Engine::SortingGroup>()->OrderInLayer();
                if (order != -static_cast<int>(std::trunc(p.y * 10))) {
                    faults.push_back(Utilities::Text::Format("trainee {0} at y {1} draws with order {2}", id, p.y, order));
                }
            }
            // Stored only after the checks above, which need the position from the previous call.
            lastPosition[id] = p;
        }
        // Whoever has a last position but is no longer live was hidden since the previous call.
        // The iterator moves on by ++ for those who stay and by erase's return value for those who
        // go, since erasing invalidates the erased element's iterator.
        for (auto it = lastPosition.begin(); it != lastPosition.end();) {
            if (live.contains(it->first)) {
                ++it;
                continue;
            }
            const auto side = shown.find(it->first);
            const Engine::Node* end = side != shown.end() && side->second == Direction::Right ? configs.SpawnPositionRight
                                                                                             : configs.SpawnPositionLeft;
            // Within the walk's arrival radius (0.1) of the street end.
            if (Engine::Vector3::Distance(it->second, end->Position()) < 0.11f) ++hiddenAtStreetEnd;
            else faults.push_back(Utilities::Text::Format("trainee {0} vanished at ({1}, {2})", it->first, it->second.x, it->second.y));
            // Covers a trainee last seen training and hidden before it was seen in another status.
            // For one already in the set the insert changes nothing.
            if (training.contains(it->first)) trained.insert(it->first);
            it = lastPosition.erase(it);
        }
    }
};

// Ties the watch to a running school. A test first fills the fixture's school, then calls Settle,
// which hands it to the session, then Run, which observes after each frame. Changes after Settle
// go through School(), the session's own state.
class TrainingLoop : public SchoolFixture {
protected:
    void SetUp() override {
        SchoolFixture::SetUp();
        // Subscribed after the base SetUp, which starts the game, and before the test enters the
        // school, so the first trainees are caught too. The street end is noted here because
        // Observe needs it after the trainee is gone.
        m_Shows = GameEntry::Event().Subscribe<Framework::ShowEntitySuccessEventArgs>([this](const Framework::ShowEntitySuccessEventArgs& args) {
            if (auto* t = dynamic_cast<Trainee*>(args.Logic)) watch.shown[args.EntityId] = t->SpawnPosition();
            if (auto* text = dynamic_cast<CoinTextEffect*>(args.Logic)) coinTexts.push_back(text->EntityData<CoinTextEffectData>()->Coin);
            if (dynamic_cast<CoinEffect*>(args.Logic) != nullptr) ++coinBursts;
        });
    }
    void TearDown() override {
        // The message is built only when the expectation fails, so front() is not called on an
        // empty list. The same holds for the watch.faults.front() messages in the tests.
        EXPECT_TRUE(errors.empty()) << errors.size() << " errors, first: " << errors.front();
        // The handler holds this, so it is dropped before the base class stops the game.
        m_Shows.Reset();
        SchoolFixture::TearDown();
    }
    void Settle() {
        EnterAndSettle();
        // The bounds are read once, after the scene stands, so the wall check assumes obstacles
        // that stay where they are.
        for (const Engine::Node* node : Scene().Configs()->Obstacles) {
            watch.walls.push_back(node->GetComponent<Engine::BoxCollider2D>()->Bounds());
        }
    }
    [[nodiscard]] static GameScene& Scene() { return *Mode().GameScene(); }
    void Run(int frames, bool spawning, double step = Engine::Application::FrameSeconds) {
        for (int i = 0; i < frames; ++i) {
            Frames(1, spawning, step);
            watch.Observe(*Scene().Configs());
        }
    }
    [[nodiscard]] static double Coins() { return SettingExtension::GetCoinCount(GameEntry::Setting()); }

    TraineeWatch watch;
    std::vector<double> coinTexts;
    int coinBursts = 0;

private:
    Framework::EventSubscription m_Shows;
};

}  // namespace

TEST_F(TrainingLoop, DesksAreStaffedByTheirTrainersAndTraineesWearTheirRoles) {
    // Replaces the fixture's own single desk with an empty list; otherwise desk 0 would be there
    // twice.
    school.Receptions.emplace();
    for (int desk = 0; desk < 5; ++desk) school.Receptions->push_back(ReceptionInfo::Create(desk));
    Settle();
    const auto& areas = Scene().Configs()->RegisteredAreas;
    ASSERT_EQ(areas.size(), 2u);
    // Desks 0 to 3 belong to the first area and desk 4 to the second.
    EXPECT_EQ(areas[0]->Trainers().size(), 4u);
    ASSERT_EQ(areas[1]->Trainers().size(), 1u);
    for (const RegisteredArea* area : areas) {
        for (const auto& [desk, id] : area->Trainers()) {
            const auto* trainer = dynamic_cast<const RegisteredTrainer*>(GameEntry::Entity().GetEntity(id));
            ASSERT_NE(trainer, nullptr) << "desk " << desk;
            EXPECT_EQ(trainer->Index(), desk);
            EXPECT_EQ(trainer->Role()->Type(), RoleType::Reception);
        }
    }
    EXPECT_EQ(areas[0]->GetMaxTraineeCount(), 4 * areas[0]->MaxQueueLength());
    // A desk whose trainer leaves takes nobody more.
    GameEntry::Entity().HideEntity(areas[1]->Trainers().at(4));
    // One frame lets the area hear that its trainer is hidden and close the queue; nobody is let
    // in meanwhile.
    Frames(1, false);
    EXPECT_TRUE(areas[1]->Trainers().empty());
    EXPECT_EQ(areas[1]->Queues().OpenCount(), 0);

    Run(30 * 20, true);
    std::set<std::string> heads;
    for (Trainee* t : LiveTrainees()) {
        const auto* role = t->EntityData<TraineeData>()->Role;
        const auto& head = t->CachedNode().GetComponent<RoleConfigs>()->ImgHead()->GetSprite();
        ASSERT_NE(head, nullptr);
        EXPECT_NE(head->name.find(role->Icon()[0]), std::string::npos) << head->name << " on trainee " << t->Id();
        heads.insert(head->name);
    }
    EXPECT_GT(heads.size(), 1u) << "trainees of different roles look different";
    EXPECT_TRUE(watch.faults.empty()) << watch.faults.front();
}

// A desk hired while the school is shown opens in the area that owns it; an
// upgrade of a desk, or the same hire heard twice, adds nobody.
TEST_F(TrainingLoop, ADeskHiredWhileShownGetsItsTrainerOnce) {
    school.Receptions.emplace();
    for (int desk = 0; desk < 4; ++desk) school.Receptions->push_back(ReceptionInfo::Create(desk));
    Settle();
    const auto& areas = Scene().Configs()->RegisteredAreas;
    ASSERT_EQ(areas[1]->Trainers().size(), 0u);
    // Goes to the session's school, since the fixture's copy was already handed over by Settle.
    School().Receptions->push_back(ReceptionInfo::Create(4));
    // The last argument tells a hire from an upgrade: first an upgrade that must open nothing,
    // then the hire, then the same hire again.
    for (const bool add : {false, true, true}) GameEntry::Event().Fire(UpgradeEventArgs::Fill(4, UpgradeType::Reception, -1, add));
    Frames(3, false);
    EXPECT_EQ(areas[0]->Trainers().size(), 4u);
    ASSERT_EQ(areas[1]->Trainers().size(), 1u);
    const auto* trainer = dynamic_cast<const RegisteredTrainer*>(GameEntry::Entity().GetEntity(areas[1]->Trainers().at(4)));
    ASSERT_NE(trainer, nullptr);
    EXPECT_EQ(trainer->Index(), 4);
    EXPECT_EQ(areas[1]->Queues().OpenCount(), 1);
    // Counts the shown entities rather than the areas' lists, so a second trainer that was shown
    // but not listed would turn up here: four desks from the start and one hired make five.
    EXPECT_EQ(GameEntry::Entity().GetEntities(trainer->AssetName()).size(), 5u) << "one trainer per desk";
}

// Desks are upgraded one by one: a registration takes the time of its own desk's row at that desk's level.
TEST_F(TrainingLoop, ARegistrationTakesItsDesksTimeAtItsLevel) {
    std::string receptions = ReadTable("Reception");
    const std::string row = "Desk 2\t17\t2\t3.8\t";
    // If the shipped row changes, the test stops here with a clear failure; replace at npos would
    // throw instead.
    ASSERT_NE(receptions.find(row), std::string::npos);
    receptions.replace(receptions.find(row), row.size(), "Desk 2\t17\t2\t2.5\t");
    Load<DRReception>("Reception", receptions);
    school.Receptions = std::vector<ReceptionInfo>{ReceptionInfo::Create(0), ReceptionInfo::Create(1)};
    (*school.Receptions)[0].Level = 2;
    (*school.Receptions)[1].Level = 2;
    Settle();
    // Both desks are at level 2, but only Desk 2's row was changed, so index 0 keeps 3.8 while
    // index 1 reads 2.5. One time shared by the level would fail one of the two.
    EXPECT_FLOAT_EQ(ReceptionState::RegistrationTime(0), 3.8f);
    EXPECT_FLOAT_EQ(ReceptionState::RegistrationTime(1), 2.5f);
}

TEST_F(TrainingLoop, OneArenaEarnsTheFeePerRegistrationAndItsIncomePerTraining) {
    school.Arenas->push_back(ArenaInfo::Create(0, ArenaType::Dart));
    // Read before Settle, so that no payment made while the school settles is missed.
    const double before = Coins();
    Settle();
    const auto* arena = dynamic_cast<const NotFixedArena*>(Scene().Configs()->TrainingAreas[0]->Arena());
    ASSERT_NE(arena, nullptr) << "the saved arena stands on its place";
    const double income = arena->ArenaTeachIncome()->Para();
    ASSERT_GT(income, 0);

    Run(30 * 240, true);
    const auto registrations = static_cast<double>(watch.registered.size());
    const auto trainings = static_cast<double>(watch.trained.size());
    EXPECT_GT(registrations, 10);
    EXPECT_GT(trainings, 5);
    // Trainees still queueing or training at the end are in neither set, and so add nothing. With
    // 12 registrations, 6 trainings and an income of 50, for example, the gain has to be 100 * 12
    // + 50 * 6 = 1500.
    EXPECT_EQ(Coins() - before, 100 * registrations + income * trainings);
    // Every payment shows a burst and its amount floating up.
    EXPECT_EQ(coinBursts, static_cast<int>(registrations + trainings));
    // This count and the next tell fees from incomes only as long as the income is not itself 100.
    EXPECT_EQ(std::count(coinTexts.begin(), coinTexts.end(), 100.0), static_cast<long>(registrations));
    EXPECT_EQ(std::count(coinTexts.begin(), coinTexts.end(), income), static_cast<long>(trainings));
    EXPECT_TRUE(watch.faults.empty()) << watch.faults.front();
}

TEST_F(TrainingLoop, ATrainingPlaysItsKindsActionAndAnIncomeUpgradeReplaysIt) {
    school.Arenas->push_back(ArenaInfo::Create(0, ArenaType::Fireball));
    Settle();
    Trainee* trainee = nullptr;
    for (int frame = 0; frame < 30 * 120 && trainee == nullptr; ++frame) {
        Run(1, true);
        for (Trainee* t : LiveTrainees()) {
            const auto* animator = t->CachedAnimation();
            // Asks for the action's flag as well as the status, as the checks below need a trainee
            // whose action is already playing.
            if (t->CurrentStatus() == TraineeStatus::Training && animator->GetBool("TrainFireball")) trainee = t;
        }
    }
    ASSERT_NE(trainee, nullptr) << "somebody trains within two minutes";
    Engine::Animator& animator = *trainee->CachedAnimation();
    EXPECT_FALSE(animator.GetBool("TrainDart"));
    EXPECT_FALSE(animator.GetBool("TrainDouble"));
    const auto* arena = dynamic_cast<const NotFixedArena*>(trainee->TrainingArena());
    ASSERT_NE(arena, nullptr);
    const Facility* facility = arena->GetFaility(*trainee);
    ASSERT_NE(facility, nullptr);
    EXPECT_TRUE(facility->InUsing());
    EXPECT_EQ(trainee->CachedNode().Position(), facility->TrainingPosition()) << "it stands on its facility";

    // Only a teaching-income upgrade replays the action, in the arena's new variant.
    School().GetArena(0)->AnimationIndex = 2;
    // Cleared by hand so that a replay can be seen: the flag can only be true again if something
    // sets it.
    animator.SetBool("TrainFireball", false);
    GameEntry::Event().Fire(UpgradeEventArgs::Fill(0, UpgradeType::Arena, ArenaAttribute::TeachingSpeed, false));
    Run(1, false);
    EXPECT_FALSE(animator.GetBool("TrainFireball"));
    GameEntry::Event().Fire(UpgradeEventArgs::Fill(1, UpgradeType::Arena, ArenaAttribute::TeachingIncome, false));
    Run(1, false);
    EXPECT_TRUE(animator.GetBool("TrainFireball"));
    // The animator's Level takes the arena's AnimationIndex, set to 2 above.
    EXPECT_EQ(animator.GetFloat("Level"), 2);

    // Kept as a copy, so the loops below can ask about the trainee without touching it once it is
    // hidden.
    const int id = trainee->Id();
    for (int frame = 0; frame < 30 * 60 && !watch.trained.contains(id); ++frame) Run(1, false);
    ASSERT_TRUE(watch.trained.contains(id));
    EXPECT_FALSE(animator.GetBool("TrainFireball")) << "stopping clears the action";
    // HasEntity comes before the status in the condition, so a trainee already hidden is not read.
    for (int frame = 0; frame < 30 * 10 && GameEntry::Entity().HasEntity(id) && trainee->CurrentStatus() != TraineeStatus::Moving; ++frame) {
        Run(1, false);
    }
    for (int frame = 0; frame < 30 * 10 && facility->InUsing(); ++frame) Run(1, false);
    EXPECT_FALSE(facility->InUsing()) << "the facility is free again once the trainee is off it";
    EXPECT_TRUE(watch.faults.empty()) << watch.faults.front();
}

// A teaching time shorter than the jump onto the facility: the jump is cut short,
// the trainee is paid, gets off and leaves, and the facility is free again.
TEST_F(TrainingLoop, ATrainingShorterThanTheJumpStillEndsOffTheFacility) {
    std::string arenas = ReadTable("Arena");
    const std::string row = "Double speed\t56\t3\t2\t1\t12.0\t";
    ASSERT_NE(arenas.find(row), std::string::npos);
    // Cuts the teaching time from 12 seconds to 0.2, about six frames, which is still long enough
    // for Observe to see the trainee in training.
    arenas.replace(arenas.find(row), row.size(), "Double speed\t56\t3\t2\t1\t0.2\t");
    Load<DRArena>("Arena", arenas);
    school.Arenas->push_back(ArenaInfo::Create(0, ArenaType::Double));
    const double before = Coins();
    Settle();
    const auto* arena = dynamic_cast<const NotFixedArena*>(Scene().Configs()->TrainingAreas[0]->Arena());
    ASSERT_NE(arena, nullptr);
    // Makes sure the changed row reached the arena; without it the test could pass on the shipped
    // time.
    ASSERT_FLOAT_EQ(arena->CalTrainDuration(), 0.2f);

    Run(30 * 120, true);
    ASSERT_GT(watch.trained.size(), 5u);
    // With nobody new coming in, a minute lets those inside finish and walk out, so the totals
    // below have nobody halfway.
    Run(30 * 60, false);
    EXPECT_TRUE(LiveTrainees().empty()) << "nobody is left on a facility";
    // Each trainee ever shown must have been hidden at the end of the street it came from.
    EXPECT_EQ(watch.hiddenAtStreetEnd, static_cast<int>(watch.shown.size()));
    for (const auto& [slot, facility] : arena->Facilities()) EXPECT_FALSE(facility->InUsing()) << slot;
    const double income = arena->ArenaTeachIncome()->Para();
    EXPECT_EQ(Coins() - before, 100.0 * static_cast<double>(watch.registered.size()) +
                                    income * static_cast<double>(watch.trained.size()));
    EXPECT_TRUE(watch.faults.empty()) << watch.faults.front();
}

// Eight desks, three arenas at full capacity and the fastest recruiting for two
// simulated hours at a coarse step; then nobody new comes and the school empties.
TEST_F(TrainingLoop, ACrowdedSchoolRunsTwoHoursAndEmptiesCleanly) {
    school.Recruit = RecruitInfo{static_cast<int>(GameEntry::DataTable().GetDataTable<DRRecruit>()->Count())};
    school.Receptions.emplace();
    for (int desk = 0; desk < 8; ++desk) school.Receptions->push_back(ReceptionInfo::Create(desk));
    for (const auto& [index, type] : {std::pair{0, ArenaType::Dart}, {1, ArenaType::Fireball}, {2, ArenaType::Double}}) {
        ArenaInfo arena = ArenaInfo::Create(index, type);
        arena.GetAttributeInfo(ArenaAttribute::Count)->Level = 5;
        school.Arenas->push_back(arena);
    }
    const double before = Coins();
    Settle();
    for (const TrainingArea* area : Scene().Configs()->TrainingAreas) {
        if (const auto* arena = dynamic_cast<const NotFixedArena*>(area->Arena())) {
            // Count at level 5 gives six facilities. Areas without such an arena fail the cast and
            // are skipped.
            EXPECT_EQ(arena->Facilities().size(), 6u);
        }
    }
    // Half a second is fifteen ordinary frames in one, so the two hours take 14400 steps and the
    // emptying after them 1200.
    constexpr double Step = 0.5;
    Run(static_cast<int>(2 * 3600 / Step), true, Step);
    EXPECT_GT(watch.trained.size(), 500u);
    // Only a rise is asked for here; the exact sums are checked in the tests that run at the
    // ordinary step.
    EXPECT_GT(Coins(), before);

    Run(static_cast<int>(600 / Step), false, Step);
    EXPECT_TRUE(LiveTrainees().empty());
    EXPECT_EQ(watch.hiddenAtStreetEnd, static_cast<int>(watch.shown.size()));
    EXPECT_TRUE(Mode().Trainees().empty());
    // With no trainee left, a count or a taken place above zero would be one that somebody did not
    // give back on leaving, and it would block the queue for those who come later.
    for (const RegisteredArea* area : Scene().Configs()->RegisteredAreas) {
        EXPECT_EQ(area->TotalTraineeCount(), 0) << area->Name();
        EXPECT_EQ(area->Queues().TotalTaken(), 0) << area->Name();
    }
    for (const TrainingArea* area : Scene().Configs()->TrainingAreas) {
        EXPECT_EQ(area->TotalTraineeCount(), 0) << area->Name();
        EXPECT_EQ(area->QueueLength(), 0) << area->Name();
        if (const auto* arena = dynamic_cast<const NotFixedArena*>(area->Arena())) {
            for (const auto& [slot, facility] : arena->Facilities()) {
                EXPECT_FALSE(facility->InUsing()) << area->Name() << " " << slot;
            }
        }
    }
    EXPECT_TRUE(watch.faults.empty()) << watch.faults.size() << " faults, first: " << watch.faults.front();
}
