// A row of the reception list was bound to desk Index.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

class ReceptionDataSourceEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<ReceptionDataSourceEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<ReceptionDataSourceEventArgs> Fill(int index) {
        auto e = Framework::ReferencePool::Acquire<ReceptionDataSourceEventArgs>();
        e->Index = index;
        return e;
    }
    void Clear() override {}

    int Index = 0;
};

}  // namespace Korvath
