/*
 * Passes loads to the loader and holds initialisation callbacks until the next Update.
 */
#include "framework/resource/ResourceManager.h"

namespace Korvath::Framework {

void ResourceManager::InitResources(std::function<void()> completed) {
    m_InitWaiters.push_back(std::move(completed));
}

void ResourceManager::LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks, std::any userData) {
    m_Loader.LoadAsset(assetName, priority, std::move(callbacks), std::move(userData));
}

void ResourceManager::Update() {
    m_Loader.Update();
    std::vector<std::function<void()>> waiters;
    waiters.swap(m_InitWaiters);
    for (auto& w : waiters) {
        // Set before the callback runs, so it already sees ResourcesInitialized() as true. A null
        // callback still sets it.
        m_Initialized = true;
        if (w) w();
    }
}

}  // namespace Korvath::Framework
