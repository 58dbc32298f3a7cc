// Fired (queued) when a configuration asset could not be read or parsed.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <any>
#include <string>

namespace Korvath::Framework {

class LoadConfigFailureEventArgs final : public GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return EventIdOf<LoadConfigFailureEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }
    void Clear() override { ConfigAssetName.clear(); ErrorMessage.clear(); UserData.reset(); }

    std::string ConfigAssetName;
    std::string ErrorMessage;
    std::any UserData;
};

}  // namespace Korvath::Framework
