/*
 * Fans six kinds of event into one parameterless callback and holds the six subscriptions
 * together, so a view can drop them all at once.
 */
#include "game/session/BalanceWatch.h"

#include "framework/event/EventManager.h"
#include "game/session/events/BuildArenaEventArgs.h"
#include "game/session/events/CoinChangedEventArgs.h"
#include "game/session/events/JadeChangedEventArgs.h"
#include "game/session/events/LanguageChangedEventArgs.h"
#include "game/session/events/TownOpenedEventArgs.h"
#include "game/session/events/UpgradeEventArgs.h"

namespace Korvath {

BalanceWatch BalanceWatch::Start(Framework::EventManager& events, std::function<void()> changed) {
    BalanceWatch watch;
    // The six handlers share one callback object, so state it keeps is common to all of them. It
    // must hold a callable: calling an empty std::function throws.
    auto shared = std::make_shared<std::function<void()>>(std::move(changed));
    const auto call = [shared] { (*shared)(); };
    watch.m_Subscriptions = {events.Subscribe<CoinChangedEventArgs>(call), events.Subscribe<JadeChangedEventArgs>(call),
                             events.Subscribe<BuildArenaEventArgs>(call), events.Subscribe<UpgradeEventArgs>(call),
                             events.Subscribe<LanguageChangedEventArgs>(call), events.Subscribe<TownOpenedEventArgs>(call)};
    return watch;
}

void BalanceWatch::Reset() {
    for (auto& subscription : m_Subscriptions) subscription.Reset();
}

}  // namespace Korvath
