// A claimed decoration to put on the arena in slot Index.
#pragma once

#include "game/data/DRDecorate.h"
#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

// Carries a slot index and a decoration row to the event's handlers. Fill sets both fields on an
// instance acquired from the reference pool. Decorate is a plain pointer that this class never
// frees, so the row must outlive the event's handling.
class ApplyDecorationEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<ApplyDecorationEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<ApplyDecorationEventArgs> Fill(int index, const DRDecorate* decorate) {
        auto e = Framework::ReferencePool::Acquire<ApplyDecorationEventArgs>();
        e->Index = index;
        e->Decorate = decorate;
        return e;
    }
    void Clear() override {
        Decorate = nullptr;
    }

    int Index = 0;
    const DRDecorate* Decorate = nullptr;
};

}  // namespace Korvath
