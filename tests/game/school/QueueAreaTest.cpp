/*
 * Checks where the reception and training areas put their queues and how trainees get, hold and
 * give back places in them. The fixture starts a headless host, loads two parameter rows, shows
 * one entity that carries both areas and initialises them itself. A test then fills a school,
 * calls Show on an area and takes trainees through Reserve, SetQueueIndex, Enqueue and Dequeue, in
 * that order. The reception is handed its school in Show, while the training area reads the one
 * held by the fake controller, so that one must be changed before Show.
 */
#include "../GameTestHost.h"
#include "../ui/FakeGameController.h"
#include "game/agents/Trainee.h"
#include "game/data/DRPara.h"
#include "game/entities/EntityExtension.h"
#include "game/school/RegisteredArea.h"
#include "game/school/TrainingArea.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Korvath;
using Engine::Vector3;

namespace {

// Has no behaviour of its own; it only gives the template with both areas an entity to be shown
// as.
class Holder : public Entity {};

// Positions are sums of floats, so each axis may differ by 1e-4; the label tells which position
// failed.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A headless game on the fixtures: one reception area whose counter is 6 units
// wide and one training area, shown from a template, with the parameter rows
// the areas read.
class QueueAreaFixture : public ::testing::Test, public Testing::GameTestHost {
protected:
    QueueAreaFixture() : GameTestHost({.assets = Testing::TestAssets::Fixtures, .name = "korvath-queuearea-test"}, false) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        controller.emplace();
        std::string error;
        // Max_Queue 2 limits the training queue below, and WaitTime 0.5 is what the reception
        // returns as its wait duration.
        ASSERT_TRUE(GameEntry::DataTable().CreateDataTable<DRPara>().ParseText("\t3\tMax_Queue\t2\n\t4\tWaitTime\t0.5\n", "Para", error))
            << error;
        holderId = EntityExtension::GenerateSerialId();
        GameEntry::Entity().ShowEntity<Holder>(holderId, "Assets/Game/Entities/Areas.template.json", "Background", 0,
                                               Entity::Wrap(std::make_shared<TraineeData>(holderId, nullptr, Direction::Left)));
        // The entity is looked up only after a few frames, so that the show request can finish
        // first.
        Frames(3);
        auto* holder = GameEntry::Entity().GetEntity(holderId);
        ASSERT_NE(holder, nullptr);
        reception = holder->CachedNode().Find("Reception")->GetComponent<RegisteredArea>();
        training = holder->CachedNode().Find("Training0")->GetComponent<TrainingArea>();
        ASSERT_NE(reception, nullptr);
        ASSERT_NE(training, nullptr);
        reception->OnInit();
        training->OnInit();
    }
    void TearDown() override {
        // The controller goes before the host stops, the reverse of the order in SetUp.
        controller.reset();
        Stop();
    }
    // Each call takes a new serial id, so a test can hold several trainees at once; the three
    // frames let the entity appear before it is fetched.
    Trainee& ShowTrainee() {
        const int id = EntityExtension::GenerateSerialId();
        GameEntry::Entity().ShowEntity<Trainee>(id, "Assets/Game/Entities/Walker.template.json", "Trainees", 0,
                                                Entity::Wrap(std::make_shared<TraineeData>(id, nullptr, Direction::Left)));
        Frames(3);
        return *dynamic_cast<Trainee*>(GameEntry::Entity().GetEntity(id));
    }
    // Both lists get a value even when empty, so a test can push an arena through the optional
    // without creating the list first.
    static SchoolInfo SchoolWithDesks(std::initializer_list<int> desks) {
        SchoolInfo school;
        school.Receptions.emplace();
        for (const int desk : desks) school.Receptions->push_back(ReceptionInfo::Create(desk));
        school.Arenas.emplace();
        return school;
    }

    // The training area reads the session's school.
    std::optional<Testing::FakeGameController> controller;
    int holderId = 0;
    RegisteredArea* reception = nullptr;
    TrainingArea* training = nullptr;
};

}  // namespace

TEST_F(QueueAreaFixture, FiveDesksPutFourInTheFirstAreaAndOneInTheSecond) {
    const SchoolInfo school = SchoolWithDesks({0, 1, 2, 3, 4});
    // An area owns four desks in a row: index 0 has desks 0 to 3 and index 1 starts at desk 4.
    EXPECT_EQ(reception->Show(0, school), (std::vector<int>{0, 1, 2, 3}));
    reception->Hide();
    EXPECT_EQ(reception->Show(1, school), (std::vector<int>{4}));
    EXPECT_FALSE(reception->AddDesk(4)) << "a desk is added once";
    EXPECT_FALSE(reception->AddDesk(0)) << "desk 0 belongs to the first area";
    // Desk 5 is not in the school given to Show and is still accepted: what counts is that this
    // area owns it and does not have it yet.
    EXPECT_TRUE(reception->AddDesk(5));
}

TEST_F(QueueAreaFixture, DesksSpreadAlongTheCounterAndQueuesHangBelowIt) {
    const SchoolInfo school = SchoolWithDesks({0, 1});
    ASSERT_EQ(reception->Show(0, school).size(), 2u);
    // Counter 6 wide: trainers at 3 − 1.5 (i + 1) + 0.55, at y 2.2 in the area.
    ExpectNear(reception->TrainerLocalPosition(0), {2.05f, 2.2f, 0}, "slot 0");
    // 3 − 1.5 · 4 + 0.55 = −2.45. No desk stands at slot 3 in this school, so the position follows
    // from the slot number alone.
    ExpectNear(reception->TrainerLocalPosition(3), {-2.45f, 2.2f, 0}, "slot 3");
    // The area stands at (2, 4) and its counter at world y 5.
    ExpectNear(reception->GetQueueStartPosition(1), {2 + 0.55f, 4.5f, 0}, "queue head of desk 1");
    // The sixth and last place, order 5, is 0.5 + 0.5 · 5 = 3 below the head, and the end lies 0.6
    // further: 4.5 − 3.6 = 0.9.
    ExpectNear(reception->GetQueueEndPosition(1), {2.55f, 4.5f - (0.5f + 0.5f * 5 + 0.6f), 0}, "queue end");
    ExpectNear(reception->GetDequeuePositions(1), {2.55f, 4, 0}, "step-out point");
    ExpectNear(reception->GetExitPosition(), {5, 1, 0}, "exit");
    ExpectNear(reception->GetEntrancePosition(), {2, 1, 0}, "entrance");
    EXPECT_EQ(reception->WaitBounds(), Bounds::FromCenterSize({2, 2, 0}, {3, 1, 0}));
    EXPECT_FLOAT_EQ(reception->EnqueueWaitDuration(), 0.5f);
}

// Reserve picks the desk with the fewest places taken and the lower index on a tie: a gets desk 0,
// b desk 1 and c desk 0 again. The order within the queue is fixed only by Enqueue.
TEST_F(QueueAreaFixture, AReceptionDeskTakesTraineesOnlyWithItsTrainerAndQueuesThemDownwards) {
    const SchoolInfo school = SchoolWithDesks({0, 1});
    (void)reception->Show(0, school);
    Trainee& a = ShowTrainee();
    Trainee& b = ShowTrainee();
    Trainee& c = ShowTrainee();
    EXPECT_EQ(reception->Reserve(a), -1) << "no trainer yet";
    // One desk's worth of places is reported even with no desk open: 6 without a trainer, 12 with
    // two, 6 after one leaves.
    EXPECT_EQ(reception->GetMaxTraineeCount(), 6);
    // Desk 1 is staffed first, so a getting desk 0 shows that the order of staffing does not
    // matter.
    reception->SetTrainer(1, 42);
    reception->SetTrainer(0, 41);
    EXPECT_EQ(reception->GetMaxTraineeCount(), 12);
    a.SetQueueIndex(reception->Reserve(a));
    EXPECT_EQ(a.QueueIndex(), 0);
    EXPECT_EQ(reception->Reserve(a), -1) << "one place per trainee";
    b.SetQueueIndex(reception->Reserve(b));
    EXPECT_EQ(b.QueueIndex(), 1) << "the other desk was still empty";
    c.SetQueueIndex(reception->Reserve(c));
    EXPECT_EQ(c.QueueIndex(), 0);

    ASSERT_TRUE(reception->Enqueue(a));
    ASSERT_TRUE(reception->Enqueue(c));
    EXPECT_EQ(a.QueueOrder(), 0);
    EXPECT_EQ(c.QueueOrder(), 1);
    EXPECT_FALSE(c.UsePathFinding()) << "queue slots are walked in straight lines";
    ExpectNear(c.Targets().back(), reception->GetQueueStartPosition(0) - Vector3{0, 1.0f, 0}, "order 1 is 1.0 below the head");
    // The 2 only says where to walk, 0.5 + 0.5 · 2 = 1.5 below the head; c keeps its real place,
    // which becomes 0 once a leaves.
    reception->UpdateTraineePosition(c, 2);
    ExpectNear(c.Targets().back(), reception->GetQueueStartPosition(0) - Vector3{0, 1.5f, 0}, "order 2 is 1.5 below");
    EXPECT_EQ(c.CurrentStatus(), TraineeStatus::Moving);

    EXPECT_TRUE(reception->Dequeue(a));
    EXPECT_EQ(reception->GetQueueOrder(c), 0);
    reception->RemoveTrainer(0);
    EXPECT_EQ(reception->GetMaxTraineeCount(), 6);
}

TEST_F(QueueAreaFixture, ATrainingQueueRunsTowardsItsOrientationAndHoldsMaxQueueTrainees) {
    // This must be a reference: the arena pushed below has to reach the controller's school, which
    // the second Show reads.
    SchoolInfo& school = controller->school;
    school = SchoolWithDesks({0});
    training->Show(0);
    EXPECT_EQ(training->Info(), nullptr);
    const Engine::Node* road = GameEntry::Entity().GetEntity(holderId)->CachedNode().Find("Training0/Road");
    EXPECT_FALSE(road->ActiveSelf()) << "no road to an empty place";
    training->Hide();
    school.Arenas->push_back(ArenaInfo::Create(0, ArenaType::Dart));
    training->Show(0);
    ASSERT_NE(training->Info(), nullptr);
    EXPECT_TRUE(road->ActiveSelf());
    EXPECT_FLOAT_EQ(training->EnqueueWaitDuration(), 0) << "a full training queue is given up at once";

    Trainee& a = ShowTrainee();
    Trainee& b = ShowTrainee();
    Trainee& c = ShowTrainee();
    const Vector3 entrance[] = {training->GetEntrancePosition()};
    // MoveToArea raises the area's trainee count before any place is reserved, so the count and
    // the queue length are separate numbers.
    for (Trainee* t : {&a, &b}) t->MoveToArea(training, 2, entrance);
    EXPECT_EQ(training->TotalTraineeCount(), 2);
    for (Trainee* t : {&a, &b}) t->SetQueueIndex(training->Reserve(*t));
    EXPECT_EQ(a.QueueIndex(), 0);
    EXPECT_EQ(b.QueueIndex(), 0);
    EXPECT_EQ(training->Reserve(c), -1) << "Max_Queue is 2";
    ASSERT_TRUE(training->Enqueue(a));
    ASSERT_TRUE(training->Enqueue(b));
    // Order 1 then stands at (−3, 7) and the exit is at (−2, 6).
    const Vector3 head{-2, 7, 0};
    ExpectNear(a.Targets().back(), head, "order 0 at the queue position");
    ExpectNear(b.Targets().back(), head - Vector3{1.0f, 0, 0}, "order 1 one unit towards the left");
    ExpectNear(training->GetExitPosition(), head - Vector3{0, 1, 0}, "exit below the queue head");
    // The trainee's own Dequeue gives the place back to its area and resets the index to −1, so a
    // second call returns false.
    EXPECT_TRUE(a.Dequeue());
    EXPECT_EQ(a.QueueIndex(), -1);
    EXPECT_EQ(training->GetQueueOrder(b), 0);
    EXPECT_EQ(training->QueueLength(), 1);
    EXPECT_FALSE(a.Dequeue()) << "no place left to give back";
    // Giving up the place did not lower the area's count; moving to no area does, from 2 to 1.
    a.MoveToArea(nullptr, 2, entrance);
    EXPECT_EQ(training->TotalTraineeCount(), 1);
}
