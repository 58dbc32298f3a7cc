// A dart left play: HitTarget when it hit something, false when it flew off.
// It carries the ids the duel needs once the dart itself is gone: its
// thrower's and, after a hit, the target's (0 when it flew off).
#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

class DartHideEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<DartHideEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<DartHideEventArgs> Fill(bool hitTarget, int ownerId = 0, int targetId = 0) {
        auto e = Framework::ReferencePool::Acquire<DartHideEventArgs>();
        e->HitTarget = hitTarget;
        e->OwnerId = ownerId;
        e->TargetId = targetId;
        return e;
    }
    void Clear() override {
        HitTarget = false;
        OwnerId = 0;
        TargetId = 0;
    }

    bool HitTarget = false;
    int OwnerId = 0;
    int TargetId = 0;
};

}  // namespace Korvath
