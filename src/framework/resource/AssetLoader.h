// What the framework needs of the engine's asset manager: ask for an asset by
// name with a priority and user data, and be answered on a later frame (never
// inside the request) with the asset or an error text. Text assets (tables,
// configs, templates, term files) answer a TextAsset. The engine's AssetManager
// is adapted to this interface; FileAssetLoader serves tests and tools.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace Korvath::Framework {

using TextAsset = std::shared_ptr<const std::string>;

struct LoadAssetCallbacks {
    std::function<void(const std::string& assetName, const std::any& asset, float duration, const std::any& userData)> success;
    std::function<void(const std::string& assetName, const std::string& error, const std::any& userData)> failure;
};

class AssetLoader {
public:
    virtual ~AssetLoader() = default;
    // Higher priority is answered first among the requests pending in a frame.
    virtual void LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks, std::any userData) = 0;
    virtual void UnloadUnusedAssets() = 0;
    // Answers the requests made before this call.
    virtual void Update() = 0;
};

}  // namespace Korvath::Framework
