// A claimed decoration to put on the arena in slot Index once the screen it was
// claimed on (FormSerialId; 0 when none) has closed. Ids, not pointers: the
// arena looks the row up when it applies it, frames later.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

class ApplyDecorationEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<ApplyDecorationEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<ApplyDecorationEventArgs> Fill(int index, int decorateId, int formSerialId) {
        auto e = Framework::ReferencePool::Acquire<ApplyDecorationEventArgs>();
        e->Index = index;
        e->DecorateId = decorateId;
        e->FormSerialId = formSerialId;
        return e;
    }
    void Clear() override {
        DecorateId = 0;
        FormSerialId = 0;
    }

    int Index = 0;
    int DecorateId = 0;
    int FormSerialId = 0;
};

}  // namespace Korvath
