// Fired (queued) when an entity could not be shown: the asset failed to load,
// the template was bad, or the group does not exist.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <any>
#include <string>

namespace Korvath::Framework {

class ShowEntityFailureEventArgs final : public GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return EventIdOf<ShowEntityFailureEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }
    void Clear() override { EntityId = 0; EntityAssetName.clear(); EntityGroupName.clear(); ErrorMessage.clear(); UserData.reset(); }

    int EntityId = 0;
    std::string EntityAssetName;
    std::string EntityGroupName;
    std::string ErrorMessage;
    std::any UserData;
};

}  // namespace Korvath::Framework
