// A target's health reached zero; EntityId names the target.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

// Names the target by id instead of by pointer, so the event itself keeps no hold on the entity.
// Fill sets the id on a pooled instance and Clear puts it back to 0.
class DeadEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<DeadEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<DeadEventArgs> Fill(int entityId) {
        auto e = Framework::ReferencePool::Acquire<DeadEventArgs>();
        e->EntityId = entityId;
        return e;
    }
    void Clear() override { EntityId = 0; }

    int EntityId = 0;
};

}  // namespace Korvath
