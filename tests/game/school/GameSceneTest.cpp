/*
 * Shows the whole school scene from a prepared school state and checks the wiring of its areas,
 * the path grid, and how receptions and training areas are chosen. SetUp stores the school in the
 * session, shows the scene and keeps a pointer to it, and the tests reach the areas and way points
 * through its Configs. Destinations gathers the points that the reachability test feeds to a path
 * finder over the engine's grid.
 */
#include "../GameTestHost.h"
#include "game/agents/Trainee.h"
#include "game/data/DRPara.h"
#include "game/entities/EntityExtension.h"
#include "game/school/GameScene.h"
#include "game/school/RegisteredArea.h"
#include "game/school/TrainingArea.h"

#include "engine/core/Random.h"
#include "engine/path/PathFinder.h"
#include "engine/physics/BoxCollider2D.h"

#include <gtest/gtest.h>


using namespace Korvath;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// The school template shown headless on the shipped assets and tables, over a
// school with every desk and an arena on each of the first three places.
class GameSceneFixture : public ::testing::Test, public Testing::GameTestHost {
protected:
    GameSceneFixture() : GameTestHost({.tables = {"Entity", "Para"}, .name = "korvath-gamescene-test"}, false) {}
    void SetUp() override {
        // A fatal assertion inside Start only returns from Start; this macro makes it end SetUp as
        // well.
        ASSERT_NO_FATAL_FAILURE(Start());
        SchoolInfo school;
        school.Receptions.emplace();
        // Eight desks fill two reception areas of four, so desk 7 is the last desk of the second
        // area.
        for (int desk = 0; desk < 8; ++desk) school.Receptions->push_back(ReceptionInfo::Create(desk));
        // Place 3 stays without an arena, which gives the tests an area with null Info. The two
        // dart arenas let them check ties and queue lengths within one kind.
        school.Arenas = std::vector<ArenaInfo>{ArenaInfo::Create(0, ArenaType::Dart), ArenaInfo::Create(1, ArenaType::Fireball),
                                               ArenaInfo::Create(2, ArenaType::Dart)};
        // The school has to be in the session before the scene is shown, because the areas are
        // expected to be filled from it.
        OpenSession().SchoolState() = school;
        auto record = std::make_shared<GameSceneData>(EntityExtension::GenerateSerialId(), 1);
        GameScene::ShowGameScene(record);
        Frames(3);
        scene = dynamic_cast<GameScene*>(GameEntry::Entity().GetEntity(record->Id()));
        // After a fatal failure in SetUp gtest skips the test body, so the tests use scene and
        // Configs() without checking them again.
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->Configs(), nullptr);
    }
    // gtest calls this even when SetUp failed, so Stop can follow a Start that did not finish.
    void TearDown() override { Stop(); }
    // Every point a trainee is sent to, with a name for the failure message.
    std::vector<std::pair<std::string, Vector3>> Destinations() const {
        std::vector<std::pair<std::string, Vector3>> points;
        const GameSceneConfigs& c = *scene->Configs();
        points.emplace_back("door entrance", c.WayPointMidDoorEntrance->Position());
        points.emplace_back("door exit", c.WayPointMidDoorExit->Position());
        points.emplace_back("left street end", c.SpawnPositionLeft->Position());
        points.emplace_back("right street end", c.SpawnPositionRight->Position());
        for (const RegisteredArea* area : c.RegisteredAreas) {
            points.emplace_back(area->Name() + " entrance", area->GetEntrancePosition());
            points.emplace_back(area->Name() + " exit", area->GetExitPosition());
            // Two opposite corners stand for the whole waiting rectangle.
            points.emplace_back(area->Name() + " wait corner", area->WaitBounds().Min());
            points.emplace_back(area->Name() + " wait corner", area->WaitBounds().Max());
            for (int slot = 0; slot < RegisteredArea::DesksPerArea; ++slot) {
                // Desk numbers run on across the areas: slot 2 of area 1 is desk 1 * 4 + 2 = 6.
                const int desk = area->Index() * RegisteredArea::DesksPerArea + slot;
                points.emplace_back(area->Name() + " queue head", area->GetQueueStartPosition(desk));
                points.emplace_back(area->Name() + " queue end", area->GetQueueEndPosition(desk));
                points.emplace_back(area->Name() + " step-out", area->GetDequeuePositions(desk));
            }
        }
        for (const TrainingArea* area : c.TrainingAreas) {
            points.emplace_back(area->Name() + " entrance", area->GetEntrancePosition());
            points.emplace_back(area->Name() + " exit", area->GetExitPosition());
            Vector3 slot = area->GetQueueStartPosition(0);
            // The queue grows towards negative x when the area faces left, otherwise towards
            // positive x.
            const float step = area->Orientation() == Direction::Left ? -area->GapInQueue() : area->GapInQueue();
            for (int order = 0; order < area->MaxQueueLength(); ++order) {
                points.emplace_back(area->Name() + " queue slot " + std::to_string(order), slot);
                // The gap behind the head has its own width, and step / GapInQueue() is only its
                // sign, so GapInQueue() must not be zero. With a gap of 0.5, a first gap of 0.8
                // and a left-facing area, the slots lie at 0, -0.8 and -1.3 from the head.
                slot.x += order == 0 ? area->FirstGapInQueue() * step / area->GapInQueue() : step;
            }
        }
        return points;
    }

    GameScene* scene = nullptr;
};

}  // namespace

TEST_F(GameSceneFixture, ShowsItsAreasFromTheSchoolAndBuildsAGridOverItsBoundary) {
    EXPECT_EQ(scene->Name(), "GameScene [" + std::to_string(scene->Id()) + "]");
    const GameSceneConfigs& c = *scene->Configs();
    ASSERT_EQ(c.RegisteredAreas.size(), 2u);
    ASSERT_EQ(c.TrainingAreas.size(), 4u);
    EXPECT_EQ(c.RegisteredAreas[1]->Queues().HasPlace(7), true);
    EXPECT_EQ(c.TrainingAreas[1]->Info()->Type, ArenaType::Fireball);
    EXPECT_EQ(c.TrainingAreas[3]->Info(), nullptr);
    EXPECT_EQ(c.TrainingAreas[1]->MaxQueueLength(), 5) << "from Max_Queue";
    const auto& grid = GameEntry::Engine().Paths().Graph();
    EXPECT_EQ(grid.Width(), 23);
    EXPECT_EQ(grid.Depth(), 47);
    EXPECT_EQ(grid.NodePosition(11, 23), (Vector2{0, 7.5f})) << "the middle node sits on the boundary's centre";
    // Nodes are 0.5 apart: six columns left of the middle gives x = 0 - 3, and 13 rows below it
    // gives y = 7.5 - 6.5 = 1.
    EXPECT_EQ(grid.NodePosition(5, 10), (Vector2{-3, 1}));
    EXPECT_FALSE(grid.IsWalkable(5, 10)) << "the wall is scanned in";
    EXPECT_TRUE(grid.IsWalkable(11, 10)) << "the gate is open";
}

TEST_F(GameSceneFixture, EveryPointATraineeIsSentToIsReachableWithoutCrossingAWallOrCounter) {
    const auto& grid = GameEntry::Engine().Paths().Graph();
    Engine::PathFinder finder;
    std::vector<Engine::Rect> obstacles;
    // Each node listed in Obstacles must carry a BoxCollider2D, whose bounds are taken once for
    // all paths.
    for (const Engine::Node* node : scene->Configs()->Obstacles) obstacles.push_back(node->GetComponent<Engine::BoxCollider2D>()->Bounds());
    const auto inside = [&](Vector2 p) {
        for (const Engine::Rect& r : obstacles) {
            // The rectangle is shrunk by 0.01 on each side, so a point on an edge or grazing it
            // does not count as inside.
            if (p.x > r.x + 0.01f && p.x < r.XMax() - 0.01f && p.y > r.y + 0.01f && p.y < r.YMax() - 0.01f) return true;
        }
        return false;
    };
    const GameSceneConfigs& c = *scene->Configs();
    for (const Vector3 from : {c.SpawnPositionLeft->Position(), c.SpawnPositionRight->Position()}) {
        for (const auto& [name, to] : Destinations()) {
            EXPECT_FALSE(inside({to.x, to.y})) << name << " lies in an obstacle";
            // Both directions are tried, since trainees walk in and out again. Destinations also
            // lists the street ends, so one pair has the same start and end, and that must not be
            // an error either.
            for (const auto& [start, end] : {std::pair{from, to}, std::pair{to, from}}) {
                const Engine::Path path = finder.FindPath(grid, {start.x, start.y}, {end.x, end.y});
                ASSERT_FALSE(path.error) << name << ": " << path.errorText;
                for (std::size_t i = 1; i < path.waypoints.size(); ++i) {
                    const Vector2 a = path.waypoints[i - 1], b = path.waypoints[i];
                    // Each segment is sampled at 21 points, both ends included, because two
                    // waypoints in the open can still have an obstacle between them.
                    for (int s = 0; s <= 20; ++s) {
                        const Vector2 p = Vector2::Lerp(a, b, static_cast<float>(s) / 20);
                        ASSERT_FALSE(inside(p)) << "the path to " << name << " crosses an obstacle at (" << p.x << ", " << p.y << ")";
                    }
                }
            }
        }
    }
}

TEST_F(GameSceneFixture, TraineesAreSentToTheFirstReceptionUntilItIsBusierThanAnother) {
    const GameSceneConfigs& c = *scene->Configs();
    RegisteredArea& first = *c.RegisteredAreas[0];
    RegisteredArea& second = *c.RegisteredAreas[1];
    EXPECT_EQ(scene->GetRegisteredArea(), &first) << "an idle first area is kept without looking further";
    first.MoveToArea();
    EXPECT_EQ(scene->GetRegisteredArea(), &first) << "no other area has a trainer";
    // Desk 4 is the first desk of the second area. That area now has a trainer and no load, while
    // the first has a load and no trainer.
    second.SetTrainer(4, 100);
    EXPECT_EQ(scene->GetRegisteredArea(), &second);
    first.SetTrainer(0, 101);
    // Each area now has one trainer, so the loads compare as one MoveToArea call on the first
    // against six on the second.
    for (int i = 0; i < 6; ++i) second.MoveToArea();
    EXPECT_EQ(scene->GetRegisteredArea(), &first) << "1 / 6 is less than 6 / 6";
}

TEST_F(GameSceneFixture, TrainingAreasOfAKindAreChosenByTheShortestQueue) {
    const GameSceneConfigs& c = *scene->Configs();
    EXPECT_EQ(scene->GetTrainingArea(ArenaType::Double), nullptr);
    EXPECT_EQ(scene->GetTrainingArea(ArenaType::Fireball), c.TrainingAreas[1]);
    EXPECT_EQ(scene->GetTrainingArea(ArenaType::Dart), c.TrainingAreas[0]) << "ties go to the lowest index";

    const int id = EntityExtension::GenerateSerialId();
    GameEntry::Entity().ShowEntity<Trainee>(id, "Assets/Game/Entities/ProgressBar.template.json", "Trainees", 0,
                                            Entity::Wrap(std::make_shared<TraineeData>(id, nullptr, Direction::Left)));
    Frames(3);
    auto& trainee = *dynamic_cast<Trainee*>(GameEntry::Entity().GetEntity(id));
    // The reserved place has to be stored on the trainee before Enqueue, which is handed nothing
    // but the trainee.
    trainee.SetQueueIndex(c.TrainingAreas[0]->Reserve(trainee));
    ASSERT_TRUE(c.TrainingAreas[0]->Enqueue(trainee));
    // Area 0 now has one trainee queued and area 2 none, so the shorter queue wins over the lower
    // index.
    EXPECT_EQ(scene->GetTrainingArea(ArenaType::Dart), c.TrainingAreas[2]);
}

TEST_F(GameSceneFixture, DoorWayPointsSpreadSidewaysWithinTheirRange) {
    // A fixed seed makes the 200 draws the same on each run.
    Engine::Random::Seed(7);
    const GameSceneConfigs& c = *scene->Configs();
    const Vector3 door = c.WayPointMidDoorEntrance->Position();
    // The bounds start crossed so that draws within one unit of the door replace both. If each
    // draw gave the same offset they would end up equal and the last check would fail.
    float lowest = 1, highest = -1;
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = scene->GetMidDoorEntrancePosition();
        EXPECT_EQ(p.y, door.y);
        lowest = std::min(lowest, p.x - door.x);
        highest = std::max(highest, p.x - door.x);
    }
    EXPECT_GE(lowest, c.WayPointMidDoorRange.x);
    EXPECT_LE(highest, c.WayPointMidDoorRange.y);
    EXPECT_LT(lowest, highest);
}
