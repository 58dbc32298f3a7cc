// The coin balance changed.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

// Carries neither the new balance nor the difference, so a handler has to read the coins
// elsewhere. With no fields, Fill sets nothing and Clear resets nothing.
class CoinChangedEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<CoinChangedEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<CoinChangedEventArgs> Fill() {
        return Framework::ReferencePool::Acquire<CoinChangedEventArgs>();
    }
    void Clear() override {}
};

}  // namespace Korvath
