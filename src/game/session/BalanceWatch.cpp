#include "game/session/BalanceWatch.h"

#include "framework/event/EventManager.h"
#include "game/flow/events/BuildArenaEventArgs.h"
#include "game/flow/events/CoinChangedEventArgs.h"
#include "game/flow/events/JadeChangedEventArgs.h"
#include "game/flow/events/UpgradeEventArgs.h"

namespace Korvath {

BalanceWatch BalanceWatch::Start(Framework::EventManager& events, std::function<void()> changed) {
    BalanceWatch watch;
    auto shared = std::make_shared<std::function<void()>>(std::move(changed));
    const int ids[] = {CoinChangedEventArgs::EventId(), JadeChangedEventArgs::EventId(), BuildArenaEventArgs::EventId(), UpgradeEventArgs::EventId()};
    for (std::size_t i = 0; i < watch.m_Subscriptions.size(); ++i)
        watch.m_Subscriptions[i] = events.Subscribe(ids[i], [shared](const std::any&, const Framework::GameEventArgs&) { (*shared)(); });
    return watch;
}

void BalanceWatch::Reset() {
    for (auto& subscription : m_Subscriptions) subscription.Reset();
}

}  // namespace Korvath
