/*
 * Checks how an AIEntity walks, turns, stops and arrives on a small grid with one wall. The
 * fixture starts a headless game, scans the wall into the path graph and collects warnings; a test
 * then shows a Walker, sends it off with MoveTo (path finding) or MoveWithoutPathFinding (straight
 * lines) and runs frames until it arrives. Game time passes only when a test runs frames, so a
 * check made straight after a call sees the state that call itself left. The last test covers the
 * renderer references that RoleConfigs binds when a template is built.
 */
#include "../GameTestHost.h"
#include "game/agents/AIEntity.h"
#include "game/agents/RoleConfigs.h"
#include "game/entities/EntityExtension.h"
#include "game/flow/GameBootstrap.h"

#include "engine/core/Log.h"
#include "engine/path/GridGraph.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Korvath;
using Engine::Vector3;

namespace {

class Walker : public AIEntity {
public:
    // Goes up once for a finished walk, not once for a target: a route of two targets adds 1.
    int reached = 0;
    float maxSpeedSeen = 0;

protected:
    void OnTargetReached() override { ++reached; }
};

// A headless game on the fixture assets with a 10 × 10 grid of 0.5-unit nodes
// centred on the origin (x and y from −2.5 to 2.5) and one wall across x = 0
// from y = −2.5 up to y = 1.5, so a walk from the left half to the right one
// must go round its top end.
class WalkerFixture : public ::testing::Test, public Testing::GameTestHost {
protected:
    WalkerFixture() : GameTestHost({.assets = Testing::TestAssets::Fixtures, .name = "korvath-walker-test"}, false) {}
    void SetUp() override {
        // An ASSERT inside Start returns from Start alone, so the wrapper is what ends SetUp when
        // the application or the game fails to start.
        ASSERT_NO_FATAL_FAILURE(Start());
        auto& components = GameEntry::Components();
        // The Has checks keep a name that is already known from being registered twice.
        // PathRequester needs the path service handed to it, hence a factory of its own, while
        // RoleConfigs can be registered by type. Both must be known before the first Show builds a
        // template.
        if (!components.Has("PathRequester")) {
            components.Register("PathRequester", [](Engine::Node& node, const nlohmann::json&, Framework::TemplateContext&) {
                node.AddComponent<Engine::PathRequester>(GameEntry::Engine().Paths());
            });
        }
        if (!components.Has("RoleConfigs")) components.Register<RoleConfigs>("RoleConfigs");
        auto& paths = GameEntry::Engine().Paths();
        // The graph goes in first because Scan works on the one the service holds. The wall spans
        // x from −0.25 to 0.25 and y from −0.5 − 2 = −2.5 to −0.5 + 2 = 1.5.
        paths.SetGraph(Engine::GridGraph({0, 0}, 10, 10, 0.5f));
        const std::vector<Engine::PathObstacle> wall{{.centre = {0, -0.5f}, .size = {0.5f, 4}}};
        paths.Graph().Scan(wall);
        // Added after Start, so start-up warnings are not counted; one test relies on finding
        // exactly one. The host's own listener keeps only errors, which is why warnings need a
        // second one.
        listener = Engine::Log::AddListener([this](Engine::LogLevel level, std::string_view line) {
            if (level >= Engine::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    // The listener captures this fixture, so it goes before the game shuts down and lines logged
    // by Stop are not collected. The host's destructor calls Stop again, which then finds both
    // pointers already empty.
    void TearDown() override {
        Engine::Log::RemoveListener(listener);
        Stop();
    }
    // Spawns a walker under a fresh id at the given place. The reference holds until the walker is
    // hidden; after that the same object can come back as another entity.
    Walker& Show(Vector3 at) {
        auto record = std::make_shared<TraineeData>(EntityExtension::GenerateSerialId(), nullptr, Direction::Left);
        record->Position = at;
        GameEntry::Entity().ShowEntity<Walker>(record->Id(), "Assets/Game/Entities/Walker.template.json", "Trainees", 0,
                                               Entity::Wrap(record));
        // Showing is not finished when ShowEntity returns, so a few frames run before the entity
        // is looked up.
        Frames(3);
        auto* walker = dynamic_cast<Walker*>(GameEntry::Entity().GetEntity(record->Id()));
        EXPECT_NE(walker, nullptr) << (warnings.empty() ? "" : warnings.front());
        return *walker;
    }
    // Runs until the walker arrives (or the frame budget ends), checking every
    // frame that it is never on a blocked node and never moves faster than its speed.
    int WalkUntilArrived(Walker& walker, int maxFrames) {
        // Frames count from 1, so a positive result means arrival and −1 means the budget ran out.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            const Vector3 before = walker.CachedNode().Position();
            Frames(1);
            const Vector3 after = walker.CachedNode().Position();
            // One step a frame, plus the snap onto a target from inside the arrival radius.
            const float step = Engine::Vector2::Distance({before.x, before.y}, {after.x, after.y});
            // At speed 3 and a thirtieth of a second a frame the step is 0.1, and with an arrival
            // radius of 0.1 the limit is 0.2.
            const float limit = walker.Speed() * Engine::Application::FrameSeconds + walker.NextWayPointDistance();
            EXPECT_LE(step, limit + 1e-4f) << "frame " << frame;
            // Only path mode has to respect the wall; straight walks may cross it.
            if (walker.UsePathFinding()) {
                // The wall's top end, 1.5. The comparisons below are strict, so walking exactly
                // along the wall's side or top is allowed.
                const float half = 1.25f + 0.25f;
                const bool onWall = std::abs(after.x) < 0.25f && after.y < half;
                EXPECT_FALSE(onWall) << "walked through the wall at (" << after.x << ", " << after.y << ")";
            }
            if (walker.ReachedEndOfPath()) return frame;
        }
        return -1;
    }

    std::vector<std::string> warnings;
    int listener = 0;
};

}  // namespace

// The targets lie on either side of the wall, so the second leg has to climb above y = 1.5 and
// come down again. The last target is off the node centres and has its own z, so the exact
// comparison fails if the walk ends on a waypoint.
TEST_F(WalkerFixture, PathModeGoesRoundTheWallAndEndsExactlyOnEachRoutesLastTarget) {
    Walker& walker = Show({-1.5f, -2, 0});
    ASSERT_NE(walker.PathRequester(), nullptr);
    const std::vector<Vector3> route{{-1.2f, 0, 0}, {1.63f, -1.87f, 0.5f}};
    walker.MoveTo(3, 0, route);
    EXPECT_TRUE(walker.Moving());
    // The path is asked for, not computed within the call, so the walker counts as moving before
    // it has a path.
    EXPECT_TRUE(walker.PathCalculating());
    ASSERT_GT(WalkUntilArrived(walker, 300), 0);
    EXPECT_EQ(walker.reached, 1);
    EXPECT_FALSE(walker.Moving());
    EXPECT_EQ(walker.TargetIndex(), 1);
    EXPECT_EQ(walker.CachedNode().Position(), route.back()) << "snapped onto the target, not the last waypoint";
    EXPECT_LT(walker.CachedNode().LocalScale().x, 0) << "faces right after walking right";
    Frames(5);
    EXPECT_EQ(walker.reached, 1) << "the hook runs once";
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// The first leg is about 0.71 long, less than half of one step, so a step that was not cut short
// at its point would jump back and forth over it.
TEST_F(WalkerFixture, AStepNeverPassesItsPointSoAFastWalkerArrives) {
    // A step of 2 units a frame is twenty times the arrival radius.
    for (const bool pathFinding : {true, false}) {
        Walker& walker = Show({-2, 2, 0});
        const std::vector<Vector3> route{{-1.9f, 1.3f, 0}, {-0.7f, 2.1f, 0}};
        if (pathFinding) {
            walker.MoveTo(60, 0, route);
        } else {
            walker.MoveWithoutPathFinding(60, route);
        }
        EXPECT_GT(WalkUntilArrived(walker, 30), 0) << (pathFinding ? "path mode" : "straight mode");
        EXPECT_EQ(walker.CachedNode().Position(), route.back());
        // Hidden after each mode, so that the second one starts from a new show at the same place.
        GameEntry::Entity().HideEntity(walker);
        Frames(1);
    }
}

// The near target is about 0.07 away, inside the arrival radius, so a single frame both finishes
// the walk and snaps onto it.
TEST_F(WalkerFixture, StraightModeVisitsTargetsInOrderAndFinishesAtOnceWhenAlreadyThere) {
    Walker& walker = Show({0.5f, 2, 0});
    const std::vector<Vector3> near{{0.55f, 2.05f, 0}};
    walker.MoveWithoutPathFinding(2, near);
    Frames(1);
    EXPECT_EQ(walker.reached, 1);
    EXPECT_EQ(walker.CachedNode().Position(), near.front());

    // Straight lines ignore the grid: this route crosses the wall.
    const std::vector<Vector3> route{{1.5f, -1, 0}, {-1.5f, -1, 0}};
    walker.MoveWithoutPathFinding(4, route);
    int frames = 0;
    while (walker.TargetIndex() == 0 && frames++ < 100) Frames(1);
    // An intermediate target only has to be reached within the radius; the exact snap is checked
    // for the last one.
    EXPECT_LT(Vector3::Distance(walker.CachedNode().Position(), route[0]), 0.1f) << "first target before the second";
    while (!walker.ReachedEndOfPath() && frames++ < 200) Frames(1);
    // One from the near walk and one from this route, although the route has two targets.
    EXPECT_EQ(walker.reached, 2);
    EXPECT_EQ(walker.CachedNode().Position(), route[1]);
    EXPECT_GT(walker.CachedNode().LocalScale().x, 0) << "faces left after walking left";
}

// No frame runs between the two calls, so the path request is still open when the straight walk
// replaces it. A late answer would put the walker back into path mode, which the check after
// arrival would show.
TEST_F(WalkerFixture, SwitchingToStraightLinesCancelsTheOutstandingPathRequest) {
    Walker& walker = Show({-1.5f, -2, 0});
    const std::vector<Vector3> far{{1.5f, -2, 0}};
    walker.MoveTo(2, 0, far);
    const std::vector<Vector3> straight{{-1.5f, 0, 0}};
    walker.MoveWithoutPathFinding(2, straight);
    EXPECT_FALSE(walker.PathCalculating());
    EXPECT_TRUE(walker.PathRequester()->IsDone());
    ASSERT_GT(WalkUntilArrived(walker, 60), 0);
    EXPECT_FALSE(walker.UsePathFinding());
    EXPECT_EQ(walker.CachedNode().Position(), straight.front());
}

// The grid ends at y = 2.5 and the target is at y = 9. The walk is 11 units at speed 10, about 33
// frames, and the fallback is logged once.
TEST_F(WalkerFixture, AFailedPathBecomesAStraightWalkInsteadOfStandingForever) {
    Walker& walker = Show({-1.5f, -2, 0});
    // Far outside the grid: no walkable node near the end point.
    const std::vector<Vector3> route{{-1.5f, 9, 0}};
    walker.MoveTo(10, 0, route);
    int frames = 0;
    while (!walker.ReachedEndOfPath() && frames++ < 100) Frames(1);
    EXPECT_EQ(walker.reached, 1);
    EXPECT_EQ(walker.CachedNode().Position(), route.front());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("walking straight"), std::string::npos) << warnings.front();
}

// An empty route is refused before anything changes: the speed stays 2 instead of 5 and the first
// walk goes on. Stopping is not arriving, so neither the hook nor the end-of-path flag is set.
TEST_F(WalkerFixture, EmptyRoutesAndStopsLeaveTheWalkAsItIs) {
    Walker& walker = Show({-1.5f, 2, 0});
    const std::vector<Vector3> route{{1.5f, 2, 0}};
    walker.MoveWithoutPathFinding(2, route);
    walker.MoveTo(5, 0, {});
    walker.MoveWithoutPathFinding(5, std::span<const Vector3>{});
    EXPECT_EQ(walker.Speed(), 2);
    EXPECT_TRUE(walker.Moving());
    Frames(10);
    walker.StopMove();
    const Vector3 stopped = walker.CachedNode().Position();
    Frames(10);
    EXPECT_EQ(walker.CachedNode().Position(), stopped);
    EXPECT_FALSE(walker.ReachedEndOfPath());
    EXPECT_EQ(walker.reached, 0);
}

TEST_F(WalkerFixture, HidingResetsTheSpeedAndAShowAgainListensForPaths) {
    Walker& first = Show({-1.5f, -2, 0});
    // Read before the hide, because first and again turn out to be one object and first.Id() would
    // then give the new id.
    const int firstId = first.Id();
    first.SetSpeed(7);
    GameEntry::Entity().HideEntity(first);
    Frames(1);
    Walker& again = Show({-1.5f, -2, 0});
    ASSERT_NE(again.Id(), firstId);
    EXPECT_EQ(&again, &first) << "the pooled instance is reused";
    EXPECT_EQ(again.Speed(), AIEntity::DefaultSpeed);
    EXPECT_FALSE(again.Moving());
    // The reused walker can arrive only if the answer to its path request still reaches it.
    const std::vector<Vector3> route{{-1.5f, 0, 0}};
    again.MoveTo(again.Speed(), 0, route);
    EXPECT_GT(WalkUntilArrived(again, 60), 0);
}

// A scale of 2 by 3 instead of 1 shows that turning changes the sign of x and keeps its size and
// the height.
TEST_F(WalkerFixture, FacingFollowsTheSignOfTheHorizontalOffsetOnly) {
    struct Case {
        float targetX;
        float startScaleX;
        float expectedScaleX;
    };
    const Case cases[] = {
        {-1, -2, 2},  // target on the left: the art's own side
        {1, 2, -2},   // on the right: mirrored
        {0, -2, -2},  // straight above: unchanged
        {0, 2, 2},
    };
    Walker& walker = Show({0, 0, 0});
    for (const Case& c : cases) {
        walker.CachedNode().SetLocalScale({c.startScaleX, 3, 1});
        walker.LookAt(Vector3{c.targetX, 1, 0});
        EXPECT_EQ(walker.CachedNode().LocalScale(), (Vector3{c.expectedScaleX, 3, 1})) << "target x " << c.targetX;
    }
}

TEST_F(WalkerFixture, RoleConfigsBindsTheSixRigRenderersAndRejectsIncompleteTemplates) {
    Walker& walker = Show({0, 0, 0});
    const auto* role = walker.CachedNode().GetComponent<RoleConfigs>();
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->ImgHead(), walker.CachedNode().Find("Rig/Body/Head")->GetComponent<Engine::SpriteRenderer>());
    EXPECT_EQ(role->ImgLegRight(), walker.CachedNode().Find("Rig/LegRight")->GetComponent<Engine::SpriteRenderer>());
    for (const auto* renderer : role->Renderers()) EXPECT_NE(renderer, nullptr);

    const int id = EntityExtension::GenerateSerialId();
    GameEntry::Entity().ShowEntity<Walker>(id, "Assets/Game/Entities/BadRole.template.json", "Trainees", 0,
                                           Entity::Wrap(std::make_shared<TraineeData>(id, nullptr, Direction::Left)));
    Frames(3);
    EXPECT_FALSE(GameEntry::Entity().HasEntity(id));
    // All warnings are joined because the test does not depend on which line names the file and
    // which the missing reference.
    std::string all;
    for (const auto& w : warnings) all += w + "\n";
    EXPECT_NE(all.find("BadRole.template.json"), std::string::npos) << all;
    EXPECT_NE(all.find("/components/0/ImgLegRight: missing renderer reference"), std::string::npos) << all;

    // The second way to fail: the reference is given, but the node it names carries no
    // SpriteRenderer. Either way the entity is not shown.
    const int other = EntityExtension::GenerateSerialId();
    GameEntry::Entity().ShowEntity<Walker>(other, "Assets/Game/Entities/BareRole.template.json", "Trainees", 0,
                                           Entity::Wrap(std::make_shared<TraineeData>(other, nullptr, Direction::Left)));
    Frames(3);
    EXPECT_FALSE(GameEntry::Entity().HasEntity(other));
    EXPECT_NE(warnings.back().find("node 'BareRole/Head' has no SpriteRenderer"), std::string::npos) << warnings.back();
}
