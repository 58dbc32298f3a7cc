// A dart left play: HitTarget when it hit something, false when it flew off.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

class DartHideEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<DartHideEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<DartHideEventArgs> Fill(bool hitTarget) {
        auto e = Framework::ReferencePool::Acquire<DartHideEventArgs>();
        e->HitTarget = hitTarget;
        return e;
    }
    void Clear() override {
        HitTarget = false;
    }

    bool HitTarget = false;
};

}  // namespace Korvath
