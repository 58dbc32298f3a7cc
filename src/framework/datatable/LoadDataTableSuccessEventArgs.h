// Fired (queued) when a table asset has been read and every row parsed.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <any>
#include <string>

namespace Korvath::Framework {

class LoadDataTableSuccessEventArgs final : public GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return EventIdOf<LoadDataTableSuccessEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }
    void Clear() override { DataTableAssetName.clear(); Duration = 0; UserData.reset(); }

    std::string DataTableAssetName;
    float Duration = 0;
    std::any UserData;
};

}  // namespace Korvath::Framework
