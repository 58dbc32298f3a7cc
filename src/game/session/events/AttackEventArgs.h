// The battle screen's attack button was pressed.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

class AttackEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<AttackEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<AttackEventArgs> Fill() {
        return Framework::ReferencePool::Acquire<AttackEventArgs>();
    }
    void Clear() override {}
};

}  // namespace Korvath
