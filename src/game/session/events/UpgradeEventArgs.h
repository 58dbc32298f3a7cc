// An upgrade was saved: which item (arena slot, desk or the recruit item), of
// which kind, which arena attribute (-1 for desks and recruiting), and whether a
// new desk was created rather than an existing one upgraded.
#pragma once

#include "framework/event/GameEventArgs.h"
#include "game/data/DataEnums.h"

#include <memory>

namespace Korvath {

class UpgradeEventArgs final : public Framework::GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return Framework::EventIdOf<UpgradeEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }

    [[nodiscard]] static std::unique_ptr<UpgradeEventArgs> Fill(int index, Korvath::UpgradeType type, int attribute, bool add) {
        auto e = Framework::ReferencePool::Acquire<UpgradeEventArgs>();
        e->Index = index;
        e->UpgradeType = type;
        e->Attribute = attribute;
        e->Add = add;
        return e;
    }
    void Clear() override {}

    Korvath::UpgradeType UpgradeType = Korvath::UpgradeType::Recruit;
    int Index = 0;
    int Attribute = -1;
    bool Add = false;
};

}  // namespace Korvath
