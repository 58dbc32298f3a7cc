// Fired (queued) when a configuration asset has been read.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <any>
#include <string>

namespace Korvath::Framework {

class LoadConfigSuccessEventArgs final : public GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return EventIdOf<LoadConfigSuccessEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }
    void Clear() override { ConfigAssetName.clear(); Duration = 0; UserData.reset(); }

    std::string ConfigAssetName;
    float Duration = 0;
    std::any UserData;
};

}  // namespace Korvath::Framework
