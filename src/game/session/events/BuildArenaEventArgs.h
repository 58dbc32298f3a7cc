// An arena of kind Build was bought for the plot Index.
#pragma once

#include "game/data/DRBuild.h"
#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

// Tells subscribers which plot gets which build row. Fill sets both fields on an instance from the
// reference pool, and Clear resets them, so a cleared instance holds no row pointer. The row is
// borrowed, never deleted here.
class BuildArenaEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<BuildArenaEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<BuildArenaEventArgs> Fill(int index, const DRBuild* build) {
        auto e = Framework::ReferencePool::Acquire<BuildArenaEventArgs>();
        e->Index = index;
        e->Build = build;
        return e;
    }
    void Clear() override {
        Index = 0;
        Build = nullptr;
    }

    int Index = 0;
    const DRBuild* Build = nullptr;
};

}  // namespace Korvath
