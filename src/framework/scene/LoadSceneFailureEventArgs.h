// Fired (queued) when a scene could not be loaded; the message names the file and place.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <any>
#include <string>

namespace Korvath::Framework {

class LoadSceneFailureEventArgs final : public GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return EventIdOf<LoadSceneFailureEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }
    void Clear() override { SceneAssetName.clear(); ErrorMessage.clear(); UserData.reset(); }

    std::string SceneAssetName;
    std::string ErrorMessage;
    std::any UserData;
};

}  // namespace Korvath::Framework
