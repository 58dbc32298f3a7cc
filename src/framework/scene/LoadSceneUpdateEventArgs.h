// Fired (queued) as a scene load progresses (0 to 1).
#pragma once

#include "framework/event/GameEventArgs.h"

#include <any>
#include <string>

namespace Korvath::Framework {

// Carries a scene's name, progress and the caller's data; the static id is available without an
// object, and Id() gives the same value through the base.
class LoadSceneUpdateEventArgs final : public GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return EventIdOf<LoadSceneUpdateEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }
    void Clear() override { SceneAssetName.clear(); Progress = 0; UserData.reset(); }

    std::string SceneAssetName;
    float Progress = 0;
    std::any UserData;
};

}  // namespace Korvath::Framework
