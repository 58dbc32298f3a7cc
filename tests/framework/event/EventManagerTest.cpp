/*
 * Checks the event bus: Fire queues an event until Update, FireNow delivers it inside the call,
 * and a handler stays on only while its EventSubscription object lives. Event objects come from
 * the shared ReferencePool and return to it after delivery, or when a bus dies with events still
 * queued, so many tests read the pool's counts as well as what the handlers saw. The fixture gives
 * each test its own bus and a list of received values, and Listen() connects the two.
 */
#include "framework/event/EventManager.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvath::Framework {
namespace {

class TestEventArgs final : public GameEventArgs {
public:
    static int EventId() { return EventIdOf<TestEventArgs>(); }
    int Id() const override { return EventId(); }
    void Clear() override { Value = 0; }
    // The event is taken from the pool, not built directly, so that its release after delivery is
    // matched in the counts. Ownership passes to the caller and from there to the bus.
    static std::unique_ptr<TestEventArgs> Fill(int value) {
        auto e = ReferencePool::Acquire<TestEventArgs>();
        e->Value = value;
        return e;
    }
    int Value = 0;
};

class OtherEventArgs final : public GameEventArgs {
public:
    static int EventId() { return EventIdOf<OtherEventArgs>(); }
    int Id() const override { return EventId(); }
    void Clear() override {}
};

class EventManagerTest : public ::testing::Test {
protected:
    // The pool is reached through static calls and outlives each test, so events left by an
    // earlier one would spoil the counts.
    void SetUp() override { ReferencePool::ClearAll(); }
    EventManager bus;
    std::vector<int> seen;
    // Marked nodiscard because dropping the returned subscription takes the handler off again at
    // once, and the test would then hear nothing.
    [[nodiscard]] EventSubscription Listen() {
        return bus.Subscribe<TestEventArgs>([this](const TestEventArgs& e) {
            seen.push_back(e.Value);
        });
    }
};

TEST_F(EventManagerTest, EventIdsAreDistinctPerClassAndStable) {
    EXPECT_NE(TestEventArgs::EventId(), OtherEventArgs::EventId());
    EXPECT_EQ(TestEventArgs::EventId(), TestEventArgs().Id());
}

TEST_F(EventManagerTest, FireQueuesUntilUpdateAndKeepsEachFilledInstance) {
    const EventSubscription listening = Listen();
    bus.Fire(TestEventArgs::Fill(1));
    bus.Fire(TestEventArgs::Fill(2));
    EXPECT_TRUE(seen.empty());
    // Two objects are in use because each Fill takes its own. If the second had overwritten the
    // first, the handler would see 2 twice.
    EXPECT_EQ(ReferencePool::Counts<TestEventArgs>().using_, 2);
    bus.Update();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    const auto counts = ReferencePool::Counts<TestEventArgs>();
    EXPECT_EQ(counts.using_, 0);
    EXPECT_EQ(counts.unused, 2);
    // The pool hands back a cleared instance instead of building a new one.
    auto again = ReferencePool::Acquire<TestEventArgs>();
    EXPECT_EQ(again->Value, 0);
    // Still 2 after a third Acquire, so the last object was a reused one.
    EXPECT_EQ(ReferencePool::Counts<TestEventArgs>().created, 2);
    ReferencePool::Release(std::move(again));
}

TEST_F(EventManagerTest, FireNowDeliversAtOnceAndReleases) {
    const EventSubscription listening = Listen();
    bus.FireNow(TestEventArgs::Fill(7));
    EXPECT_EQ(seen, std::vector<int>{7});
    EXPECT_EQ(ReferencePool::Counts<TestEventArgs>().using_, 0);
}

TEST_F(EventManagerTest, EventsFiredDuringDeliveryWaitForTheNextUpdate) {
    const EventSubscription chain = bus.Subscribe<TestEventArgs>([this](const TestEventArgs& e) {
        const int v = e.Value;
        seen.push_back(v);
        // Fires from inside a handler. Each Update delivers only what was queued when it began, so
        // the chain 1, 2, 3 takes three of them.
        if (v < 3) bus.Fire(TestEventArgs::Fill(v + 1));
    });
    bus.Fire(TestEventArgs::Fill(1));
    bus.Update();
    EXPECT_EQ(seen, std::vector<int>{1});
    bus.Update();
    bus.Update();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(EventManagerTest, UnsubscribingDuringDeliveryIsSafeAndTakesEffectAtOnce) {
    int second = 0;
    // Declared before any handler is attached so that the lambdas can refer to them and reset them
    // from inside a delivery.
    EventSubscription first, secondHandler;
    first = bus.Subscribe<TestEventArgs>([&] {
        seen.push_back(1);
        secondHandler.Reset();
    });
    secondHandler = bus.Subscribe<TestEventArgs>([&] { ++second; });
    const EventSubscription third = bus.Subscribe<TestEventArgs>([&] {
        seen.push_back(3);
        first.Reset();  // a handler removing an earlier one
    });
    bus.Fire(TestEventArgs::Fill(0));
    bus.Fire(TestEventArgs::Fill(0));
    bus.Update();
    EXPECT_EQ(second, 0);
    // For the first event, first logs 1 and takes off the second handler before its turn, then
    // third logs 3 and takes off first. For the second event only third is left, which adds the
    // last 3.
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 3}));
    EXPECT_EQ(bus.Count(TestEventArgs::EventId()), 1);
}

TEST_F(EventManagerTest, ASubscriptionLastsAsLongAsItsObjectAndMayOutliveTheBus) {
    {
        const EventSubscription scoped = Listen();
        EXPECT_TRUE(scoped.Active());
    }
    EXPECT_EQ(bus.Count(TestEventArgs::EventId()), 0) << "gone with its scope";

    EventSubscription moved = Listen();
    EventSubscription target = std::move(moved);
    EXPECT_FALSE(moved.Active());
    EXPECT_TRUE(target.Active());
    // The new handler is subscribed while the old one is still attached, and the move assignment
    // then removes the old one. One event is therefore seen once, not twice.
    target = Listen();  // the handler it held before comes off
    EXPECT_EQ(bus.Count(TestEventArgs::EventId()), 1);
    bus.FireNow(TestEventArgs::Fill(4));
    EXPECT_EQ(seen, std::vector<int>{4});

    EventSubscription survivor;
    {
        EventManager local;
        // The subscription is stored outside the block and so outlives its bus. It has to notice
        // that by itself, since Reset must not reach for a bus that is gone.
        survivor = local.Subscribe<TestEventArgs>([] {});
    }
    EXPECT_FALSE(survivor.Active());
    survivor.Reset();  // nothing to take off, and no bus to reach
}

TEST_F(EventManagerTest, HandlersReceiveTheirOwnClassAndOtherIdsAreNotCalled) {
    const EventSubscription test = Listen();
    int other = 0;
    const EventSubscription others = bus.Subscribe<OtherEventArgs>([&] { ++other; });
    bus.Fire(TestEventArgs::Fill(5));
    bus.Update();
    EXPECT_EQ(seen, std::vector<int>{5});
    EXPECT_EQ(other, 0);
    EXPECT_EQ(bus.Count<OtherEventArgs>(), 1);
}

// A class that claims another class's id, as a copied EventId() would.
class ImpostorEventArgs final : public GameEventArgs {
public:
    // The id leads the bus to the handlers of TestEventArgs, although the object is of another
    // class and has no Value for them to read.
    int Id() const override { return TestEventArgs::EventId(); }
    void Clear() override {}
};

TEST_F(EventManagerTest, AnEventOfTheWrongClassIsReportedAndNotHandedOver) {
    std::vector<std::string> errors;
    // The listener holds a reference to errors, so it is removed again below before that local
    // goes out of scope.
    const int log = Engine::Log::AddListener([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(line);
    });
    const EventSubscription listening = Listen();
    bus.FireNow(ReferencePool::Acquire<ImpostorEventArgs>());
    bus.FireNow(TestEventArgs::Fill(2));
    Engine::Log::RemoveListener(log);
    EXPECT_EQ(seen, std::vector<int>{2}) << "the impostor never reached the handler; the real event still does";
    ASSERT_EQ(errors.size(), 1u);
    // Looks only for the id in the message, so the wording of the log line can change freely.
    EXPECT_NE(errors[0].find(std::to_string(TestEventArgs::EventId())), std::string::npos) << errors[0];
    // An event that is refused must still be given back to the pool, just like one that was
    // delivered.
    EXPECT_EQ(ReferencePool::Counts<ImpostorEventArgs>().using_, 0);
}

TEST_F(EventManagerTest, QueuedArgsGoBackToThePoolWhenTheBusIsDestroyed) {
    {
        EventManager local;
        // Update is never called, so the event is still in the queue when the bus is destroyed at
        // the end of the block.
        local.Fire(TestEventArgs::Fill(1));
    }
    EXPECT_EQ(ReferencePool::Counts<TestEventArgs>().using_, 0);
}

}  // namespace
}  // namespace Korvath::Framework
