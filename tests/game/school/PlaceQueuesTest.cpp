/*
 * Checks the bookkeeping that spreads trainees over places. A place is first reserved, which
 * counts it as taken, and the trainee later joins the queue there and gets an order. Leaving gives
 * the reservation back and moves the others up. A place can be closed to new reservations, and -1
 * stands for no place in calls and results. A revision number and a change callback tell others
 * that an order has changed.
 */
#include "game/school/PlaceQueues.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Korvath;

namespace {

constexpr int MaxQueueLength = 6;

// Desks 4..7 of the second reception area, with the given places taken.
PlaceQueues Desks(std::initializer_list<int> taken) {
    // Each desk is filled while it is the only open one.
    PlaceQueues queues;
    // Numbering starts at 4, so a result is a place number and not a position in the list.
    int desk = 4;
    for (const int count : taken) {
        queues.AddPlace(desk);
        // With {1, 3} and both desks open, the second reservation meant for desk 5 would go to
        // desk 4, the first of two desks with one place taken.
        for (int other = 4; other < desk; ++other) queues.SetOpen(other, false);
        // The -1 says that no place is held yet, so each call counts as another trainee. A count
        // above MaxQueueLength would fail here.
        for (int i = 0; i < count; ++i) EXPECT_EQ(queues.Reserve(-1, MaxQueueLength), desk) << "setting up desk " << desk;
        ++desk;
    }
    for (int other = 4; other < desk; ++other) queues.SetOpen(other, true);
    return queues;
}

}  // namespace

TEST(PlaceQueues, ReserveGivesTheFirstEmptyDeskElseTheFirstLeastTaken) {
    struct Case {
        std::initializer_list<int> taken;
        std::initializer_list<int> closed;
        int expected;
    };
    const Case cases[] = {
        {{3, 1, 1, 4}, {}, 5},        // the first of the least taken
        {{3, 2, 0, 0}, {}, 6},        // the first empty one at once
        {{2, 0, 1}, {5}, 6},          // a desk without its trainer is skipped
        {{6, 6, 6, 6}, {}, -1},       // all full
        {{6, 5, 6}, {}, 5},           // one place left
        {{0, 0}, {4, 5}, -1},         // no trainer at all
        {{}, {}, -1},                 // no desks
    };
    for (const Case& c : cases) {
        PlaceQueues queues = Desks(c.taken);
        for (const int desk : c.closed) queues.SetOpen(desk, false);
        const int before = queues.TotalTaken();
        const int desk = queues.Reserve(-1, MaxQueueLength);
        EXPECT_EQ(desk, c.expected);
        EXPECT_EQ(queues.TotalTaken(), before + (desk == -1 ? 0 : 1)) << "a granted reservation takes one place";
    }
}

TEST(PlaceQueues, AFullDeskTakesTheNextReservationOnceOneTraineeLeaves) {
    PlaceQueues queues = Desks({6, 6});
    EXPECT_EQ(queues.Reserve(-1, MaxQueueLength), -1);
    // Trainee 101 never stood in the queue; the dequeue still frees a place, and desk 5 goes from
    // 6 to 5.
    EXPECT_TRUE(queues.Dequeue(101, 5));
    EXPECT_EQ(queues.Reserve(-1, MaxQueueLength), 5);
    EXPECT_EQ(queues.Reserve(5, MaxQueueLength), -1) << "a trainee that holds a place gets no second one";
}

TEST(PlaceQueues, QueueOrdersFollowArrivalAndMoveUpWhenTheHeadLeaves) {
    PlaceQueues queues = Desks({3});
    EXPECT_FALSE(queues.Enqueue(1, -1)) << "no place, no queue";
    // Joining takes no place of its own; it uses one reserved before, and desk 4 has three of
    // those.
    EXPECT_EQ(queues.Enqueue(10, 4), 0);
    EXPECT_EQ(queues.Enqueue(11, 4), 1);
    EXPECT_EQ(queues.Enqueue(12, 4), 2);
    EXPECT_FALSE(queues.Enqueue(13, 4)) << "no more standing than places taken";
    EXPECT_EQ(queues.GetQueueOrder(12, 4), 2);
    EXPECT_EQ(queues.GetQueueOrder(12, -1), -1);
    EXPECT_EQ(queues.GetQueueOrder(99, 4), -1);

    // Trainees that wait sleep while the revision stands: every move of the orders moves it.
    const std::uint64_t standing = queues.Revision();
    (void)queues.Reserve(-1, MaxQueueLength);
    queues.SetOpen(4, true);
    EXPECT_EQ(queues.Revision(), standing) << "no order changed";
    EXPECT_TRUE(queues.Dequeue(10, 4));
    EXPECT_NE(queues.Revision(), standing);
    EXPECT_EQ(queues.GetQueueOrder(11, 4), 0);
    EXPECT_EQ(queues.GetQueueOrder(12, 4), 1);
    EXPECT_EQ(queues.Taken(4), 3) << "the head's place given back, one reserved meanwhile";
    EXPECT_FALSE(queues.Dequeue(11, -1));
    EXPECT_EQ(queues.Taken(4), 3) << "a refused dequeue gives nothing back";
    const std::uint64_t afterLeave = queues.Revision();
    // Two stand and three places are taken, so the trainee refused earlier now fits.
    EXPECT_EQ(queues.Enqueue(13, 4), 2);
    EXPECT_NE(queues.Revision(), afterLeave) << "one more standing";
    const std::uint64_t afterJoin = queues.Revision();
    queues.Clear();
    EXPECT_NE(queues.Revision(), afterJoin) << "every queue gone";
}

TEST(PlaceQueues, EveryChangeOfTheOrdersNamesThePlaceWhoseQueueChanged) {
    PlaceQueues queues = Desks({2, 1});
    std::vector<int> changed;
    // Set after the setup, so the calls made in Desks are not recorded.
    queues.SetOnChange([&changed](int place) { changed.push_back(place); });
    (void)queues.Reserve(-1, MaxQueueLength);
    queues.SetOpen(5, false);
    EXPECT_TRUE(changed.empty()) << "no order changed";
    (void)queues.Enqueue(10, 4);
    (void)queues.Enqueue(11, 5);
    (void)queues.Dequeue(10, 4);
    queues.AddPlace(6);
    queues.Clear();
    // Two joins, one leave, the new place 6, then -1, which is reported when all queues go at
    // once. Desk 5 took a trainee into its queue although it was closed to reservations.
    EXPECT_EQ(changed, (std::vector<int>{4, 5, 4, 6, -1}));
}

TEST(PlaceQueues, AReservationGivenUpBeforeQueueingIsReturnedByItsDequeue) {
    // A trainee that reserved, then left the school without standing in the queue.
    PlaceQueues training;
    training.AddPlace(0);
    constexpr int MaxQueue = 2;
    EXPECT_EQ(training.Reserve(-1, MaxQueue), 0);
    EXPECT_EQ(training.Reserve(-1, MaxQueue), 0);
    EXPECT_EQ(training.Reserve(-1, MaxQueue), -1);
    EXPECT_EQ(training.Enqueue(7, 0), 0);
    // Trainee 8 holds the second reservation without standing; giving it back leaves 7 in the
    // queue and one place taken.
    EXPECT_TRUE(training.Dequeue(8, 0));
    EXPECT_EQ(training.Queue(0), (std::vector<int>{7}));
    EXPECT_TRUE(training.Dequeue(7, 0));
    EXPECT_EQ(training.TotalTaken(), 0);
    EXPECT_TRUE(training.Queue(0).empty());
}
