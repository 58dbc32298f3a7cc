/*
 * Checks three promises of the session's event classes: ids that do not clash, values that survive
 * until delivery, and a Clear that resets certain fields only. Events are made by each class's
 * static Fill; the bus queues what is fired and calls the subscribers in its Update.
 */
#include "game/session/events/ApplyDecorationEventArgs.h"
#include "game/session/events/AssEventArgs.h"
#include "game/session/events/AttackEventArgs.h"
#include "game/session/events/BuildArenaEventArgs.h"
#include "game/session/events/CallEventArgs.h"
#include "game/session/events/CoinChangedEventArgs.h"
#include "game/session/events/DartHideEventArgs.h"
#include "game/session/events/DeadEventArgs.h"
#include "game/session/events/ProgressEventArgs.h"
#include "game/session/events/ReceptionDataSourceEventArgs.h"
#include "game/session/events/UpgradeEventArgs.h"

#include "framework/event/EventManager.h"

#include <gtest/gtest.h>

#include <set>

using namespace Korvath;

TEST(GameEvents, EveryClassHasItsOwnId) {
    // A set drops duplicates, so two classes sharing an id would leave fewer than 11 entries.
    const std::set<int> ids{ApplyDecorationEventArgs::EventId(), AssEventArgs::EventId(), AttackEventArgs::EventId(),
                            BuildArenaEventArgs::EventId(), CallEventArgs::EventId(), CoinChangedEventArgs::EventId(),
                            DartHideEventArgs::EventId(), DeadEventArgs::EventId(), ProgressEventArgs::EventId(),
                            ReceptionDataSourceEventArgs::EventId(), UpgradeEventArgs::EventId()};
    EXPECT_EQ(ids.size(), 11u);
    EXPECT_EQ(UpgradeEventArgs::Fill(0, UpgradeType::Recruit, -1, false)->Id(), UpgradeEventArgs::EventId());
}

TEST(GameEvents, TwoEventsOfOneClassInOneFrameKeepTheirOwnValues) {
    Framework::EventManager bus;
    std::vector<std::pair<int, int>> seen;
    // Declared after the list and the bus, so it is destroyed before both; the handler writes to
    // the list by reference.
    const Framework::EventSubscription upgrades = bus.Subscribe<UpgradeEventArgs>([&](const UpgradeEventArgs& u) {
        seen.emplace_back(u.Index, u.Attribute);
    });
    bus.Fire(UpgradeEventArgs::Fill(2, UpgradeType::Arena, 3, false));
    // Fired before the first event is delivered. If Fill reused one shared object, the handler
    // would see {5, -1} twice.
    bus.Fire(UpgradeEventArgs::Fill(5, UpgradeType::Reception, -1, true));
    EXPECT_TRUE(seen.empty()) << "delivery waits for the bus's update";
    bus.Update();
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 3}, {5, -1}}));
}

TEST(GameEvents, ClearResetsOnlyTheFieldsTheClassNames) {
    // The address is never followed; it is merely a non-null value that Clear has to turn into
    // null.
    auto build = BuildArenaEventArgs::Fill(3, reinterpret_cast<const DRBuild*>(0x1));
    build->Clear();
    EXPECT_EQ(build->Index, 0);
    EXPECT_EQ(build->Build, nullptr);
    auto deco = ApplyDecorationEventArgs::Fill(4, 7, 9);
    deco->Clear();
    EXPECT_EQ(deco->Index, 4) << "the slot index is left as it is";
    EXPECT_EQ(deco->DecorateId, 0);
    EXPECT_EQ(deco->FormSerialId, 0);
    auto dart = DartHideEventArgs::Fill(true);
    dart->Clear();
    EXPECT_FALSE(dart->HitTarget);
    // Filled with a value other than zero, so the 3 read after Clear shows that Current was kept,
    // unlike the build event's Index.
    auto progress = ProgressEventArgs::Fill(3, 21);
    progress->Clear();
    EXPECT_EQ(progress->Current, 3);
}
