// A boost began, was extended or ran out; what runs is read through the session.
#pragma once

#include "framework/event/GameEventArgs.h"
#include "game/save/BoostState.h"

#include <memory>

namespace Korvath {

class BoostChangedEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<BoostChangedEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<BoostChangedEventArgs> Fill(BoostKind kind, bool running) {
        auto e = Framework::ReferencePool::Acquire<BoostChangedEventArgs>();
        e->Kind = kind;
        e->Running = running;
        return e;
    }
    void Clear() override {}

    BoostKind Kind = BoostKind::DoubleIncome;
    bool Running = false;
};

}  // namespace Korvath
