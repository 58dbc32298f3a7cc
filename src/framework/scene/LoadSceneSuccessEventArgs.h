// Fired (queued) when a scene has been loaded and instantiated.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <any>
#include <string>

namespace Korvath::Framework {

class LoadSceneSuccessEventArgs final : public GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return EventIdOf<LoadSceneSuccessEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }
    void Clear() override { SceneAssetName.clear(); Duration = 0; UserData.reset(); }

    std::string SceneAssetName;
    float Duration = 0;
    std::any UserData;
};

}  // namespace Korvath::Framework
