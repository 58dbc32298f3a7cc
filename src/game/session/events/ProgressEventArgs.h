// A loading step: Current of Total steps done.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

// Holds both step counts as floats, so a handler can divide Current by Total without integer
// truncation. Fill overwrites both fields on every borrowed instance, so the values Clear leaves
// behind never show through.
class ProgressEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<ProgressEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<ProgressEventArgs> Fill(float current, float total) {
        auto e = Framework::ReferencePool::Acquire<ProgressEventArgs>();
        e->Current = current;
        e->Total = total;
        return e;
    }
    void Clear() override {}

    float Current = 0;
    float Total = 0;
};

}  // namespace Korvath
