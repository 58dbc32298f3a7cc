// The jade balance changed (earned or spent); the new balance is read through
// the session.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

class JadeChangedEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<JadeChangedEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<JadeChangedEventArgs> Fill(double change) {
        auto e = Framework::ReferencePool::Acquire<JadeChangedEventArgs>();
        e->Change = change;
        return e;
    }
    void Clear() override { Change = 0; }

    // What was added (negative: spent).
    double Change = 0;
};

}  // namespace Korvath
