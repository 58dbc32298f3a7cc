/*
 * Holds different listener sources to one contract for Subscription. Sources() wraps each source
 * in lambdas that listen, raise and destroy, and every test loops over them, counting calls in
 * locals. The listeners capture those counters by reference, so the counters are declared before
 * the subscriptions and outlive them.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Listeners.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Korvath::Engine;

namespace {

// One kind of listener source behind the same three moves: listen, raise, go away.
struct Source {
    std::string name;
    std::function<Subscription(int& calls)> listen;
    std::function<void()> raise;
    std::function<void()> destroy;
};

std::vector<Source> Sources() {
    // The lambdas share the outer pointer, while the inner one owns the source. That lets destroy
    // delete the source although the other lambdas still hold the outer pointer. Afterwards the
    // inner pointer is null and listen and raise would dereference it, so destroy has to come
    // last.
    auto loop = std::make_shared<std::unique_ptr<FrameLoop>>(std::make_unique<FrameLoop>());
    auto clicks = std::make_shared<std::unique_ptr<Listeners<>>>(std::make_unique<Listeners<>>());
    return {
        {"frame loop",
         [loop](int& calls) { return (*loop)->Add(FramePhase::Controller, [&calls](float, float) { ++calls; }); },
         [loop] { (*loop)->Tick(1.0 / 30); }, [loop] { loop->reset(); }},
        {"ui listeners", [clicks](int& calls) { return (*clicks)->Add([&calls] { ++calls; }); }, [clicks] { (*clicks)->Invoke(); },
         [clicks] { clicks->reset(); }},
    };
}

}  // namespace

TEST(Subscription, AListenerRunsExactlyWhileItsSubscriptionLives) {
    for (const Source& source : Sources()) {
        SCOPED_TRACE(source.name);
        int kept = 0, reset = 0, moved = 0, replaced = 0, dropped = 0;
        const Subscription keep = source.listen(kept);
        Subscription toReset = source.listen(reset);
        Subscription from = source.listen(moved);
        Subscription to = std::move(from);
        Subscription over = source.listen(replaced);
        over = source.listen(kept);  // the one it held comes off
        (void)source.listen(dropped);  // thrown away: off at once
        toReset.Reset();
        source.raise();
        source.raise();
        // Two listeners count into kept, and two raises call each of them twice: 2 x 2 = 4.
        EXPECT_EQ(kept, 4) << "kept and the one moved over the replaced one";
        EXPECT_EQ(reset, 0);
        EXPECT_EQ(moved, 2) << "a moved subscription keeps its listener";
        EXPECT_EQ(replaced, 0);
        EXPECT_EQ(dropped, 0);
        EXPECT_TRUE(keep.Active());
        EXPECT_FALSE(toReset.Active());
        EXPECT_FALSE(from.Active());
        EXPECT_TRUE(to.Active());
    }
}

TEST(Subscription, MayOutliveItsSource) {
    for (const Source& source : Sources()) {
        SCOPED_TRACE(source.name);
        int calls = 0;
        Subscription survivor = source.listen(calls);
        Subscription other = source.listen(calls);
        source.destroy();
        EXPECT_FALSE(survivor.Active());
        survivor.Reset();  // nothing to take off, and no source to reach
        // Assigning over a subscription has to let go of its old listener, so this takes the other
        // release path after the source has gone.
        other = Subscription();
    }
}
