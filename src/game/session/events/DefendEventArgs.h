// The battle's defence ring was answered: Blocked when the tap came as the
// ring closed on its circle, false for a tap too early or too late or none.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

class DefendEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<DefendEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<DefendEventArgs> Fill(bool blocked, float offset) {
        auto e = Framework::ReferencePool::Acquire<DefendEventArgs>();
        e->Blocked = blocked;
        e->Offset = offset;
        return e;
    }
    void Clear() override {
        Blocked = false;
        Offset = 0;
    }

    bool Blocked = false;
    // Seconds from the ring's close to the tap (negative: early); the window's edge when none came.
    float Offset = 0;
};

}  // namespace Korvath
