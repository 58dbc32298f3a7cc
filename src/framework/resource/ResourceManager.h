// The resource loader the game talks to: initialise resources once, load assets
// with priorities and user data, unload what nothing uses. It forwards to the
// asset loader it is given and keeps the "answer on a later frame" rule for
// initialisation too.
#pragma once

#include "framework/resource/AssetLoader.h"

#include <functional>
#include <vector>

namespace Korvath::Framework {

class ResourceManager {
public:
    explicit ResourceManager(AssetLoader& loader) : m_Loader(loader) {}

    // The callback runs in a later Update.
    void InitResources(std::function<void()> completed);
    [[nodiscard]] bool ResourcesInitialized() const { return m_Initialized; }
    void LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks, std::any userData = {});
    void UnloadUnusedAssets() { m_Loader.UnloadUnusedAssets(); }
    [[nodiscard]] AssetLoader& Loader() const { return m_Loader; }

    void Update();

private:
    AssetLoader& m_Loader;
    std::vector<std::function<void()>> m_InitWaiters;
    bool m_Initialized = false;
};

}  // namespace Korvath::Framework
