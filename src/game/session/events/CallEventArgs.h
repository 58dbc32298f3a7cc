// The battle screen's call button was pressed.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

// Signals by its type alone: Fill takes an instance from the reference pool and sets nothing, so
// Clear has nothing to reset, and handlers are matched by EventId.
class CallEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<CallEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<CallEventArgs> Fill() {
        return Framework::ReferencePool::Acquire<CallEventArgs>();
    }
    void Clear() override {}
};

}  // namespace Korvath
