// A target's health reached zero.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

class DeadEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<DeadEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<DeadEventArgs> Fill() {
        return Framework::ReferencePool::Acquire<DeadEventArgs>();
    }
    void Clear() override {}
};

}  // namespace Korvath
