// The battle screen's attack button was pressed; FormSerialId names the screen
// it was pressed on.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

class AttackEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<AttackEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<AttackEventArgs> Fill(int formSerialId) {
        auto e = Framework::ReferencePool::Acquire<AttackEventArgs>();
        e->FormSerialId = formSerialId;
        return e;
    }
    void Clear() override { FormSerialId = 0; }

    int FormSerialId = 0;
};

}  // namespace Korvath
