// What the stealth screen asks of the mode. The producer borrows an instance from
// the reference pool and sets Type; there is no Fill.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <cstdint>

namespace Korvath {

enum class AssEventType : std::int32_t { Attack = 1 };

class AssEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<AssEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }
    void Clear() override {}

    AssEventType Type = AssEventType::Attack;
};

}  // namespace Korvath
