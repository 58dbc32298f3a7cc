// A view's one subscription to "a balance may read differently now": coins
// earned, jade earned or spent, and every command that took coins (a build or an
// upgrade announces only itself), a town opened (the coins start over and the
// reputation grows), and a change of language (each writes amounts its own way). The view then reads the balances through the
// session. Scoped like the bus's subscriptions: destroying or resetting it
// takes the handler off.
#pragma once

#include "framework/event/EventSubscription.h"

#include <array>
#include <functional>

namespace Korvath::Framework { class EventManager; }

namespace Korvath {

class BalanceWatch {
public:
    BalanceWatch() = default;
    [[nodiscard]] static BalanceWatch Start(Framework::EventManager& events, std::function<void()> changed);
    void Reset();

private:
    std::array<Framework::EventSubscription, 6> m_Subscriptions;
};

}  // namespace Korvath
