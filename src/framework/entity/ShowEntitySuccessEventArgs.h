// Fired (queued) when an entity has been shown. Logic is valid during delivery
// (a logic is freed no earlier than the next frame's entity update); keep
// EntityId, not the pointer, for later.
#pragma once

#include "framework/entity/EntityLogic.h"
#include "framework/event/GameEventArgs.h"

#include <any>

namespace Korvath::Framework {

class ShowEntitySuccessEventArgs final : public GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return EventIdOf<ShowEntitySuccessEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }
    void Clear() override { EntityId = 0; Logic = nullptr; Duration = 0; UserData.reset(); }

    int EntityId = 0;
    EntityLogic* Logic = nullptr;
    float Duration = 0;
    std::any UserData;
};

}  // namespace Korvath::Framework
