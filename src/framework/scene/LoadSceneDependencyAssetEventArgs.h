// Fired (queued) when a scene load has loaded one of the assets it depends on.
#pragma once

#include "framework/event/GameEventArgs.h"

#include <any>
#include <string>

namespace Korvath::Framework {

class LoadSceneDependencyAssetEventArgs final : public GameEventArgs {
public:
    [[nodiscard]] static int EventId() { return EventIdOf<LoadSceneDependencyAssetEventArgs>(); }
    [[nodiscard]] int Id() const override { return EventId(); }
    void Clear() override { SceneAssetName.clear(); DependencyAssetName.clear(); LoadedCount = 0; TotalCount = 0; UserData.reset(); }

    std::string SceneAssetName;
    std::string DependencyAssetName;
    int LoadedCount = 0;
    int TotalCount = 0;
    std::any UserData;
};

}  // namespace Korvath::Framework
