// Row Item of the reception list was bound to list position Index and asks to be
// filled. Sent with FireNow only: the row is alive while the handlers run.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <memory>

namespace Korvath {

class UpgradeItem;

class ReceptionDataSourceEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<ReceptionDataSourceEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<ReceptionDataSourceEventArgs> Fill(UpgradeItem& item, int index) {
        auto e = Framework::ReferencePool::Acquire<ReceptionDataSourceEventArgs>();
        e->Item = &item;
        e->Index = index;
        return e;
    }
    void Clear() override {
        Item = nullptr;
        Index = 0;
    }

    UpgradeItem* Item = nullptr;
    int Index = 0;
};

}  // namespace Korvath
