// Fired (queued) when a table asset could not be read or a row failed to parse.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <any>
#include <string>

namespace Korvath::Framework {

class LoadDataTableFailureEventArgs final : public GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return EventIdOf<LoadDataTableFailureEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }
    void Clear() override { DataTableAssetName.clear(); ErrorMessage.clear(); UserData.reset(); }

    std::string DataTableAssetName;
    std::string ErrorMessage;
    std::any UserData;
};

}  // namespace Korvath::Framework
