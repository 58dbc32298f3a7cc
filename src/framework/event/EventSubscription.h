// A handler on the event bus for as long as this object lives: destroying it,
// resetting it or assigning another subscription over it takes the handler off.
// Hold it as a member of the object whose `this` the handler uses, so that the
// handler can never outlive what it calls; no handle bookkeeping, no destructor
// guards. It may outlive the bus itself. The bus hands out the engine's one kind
// of listener handle.
#pragma once

#include "engine/core/Subscription.h"

namespace Korvath::Framework {

using EventSubscription = Engine::Subscription;

}  // namespace Korvath::Framework
