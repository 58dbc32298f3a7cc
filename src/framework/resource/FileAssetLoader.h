// An asset loader over the asset folder: "Assets/Game/X" is the file
// <root>/Game/X read as text. Requests are answered in the next Update, highest
// priority first, in request order within a priority.
#pragma once

#include "framework/resource/AssetLoader.h"

#include <filesystem>
#include <map>
#include <vector>

namespace Korvath::Framework {

class FileAssetLoader final : public AssetLoader {
public:
    explicit FileAssetLoader(std::filesystem::path root) : m_Root(std::move(root)) {}

    void LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks, std::any userData) override;
    void UnloadUnusedAssets() override;
    void Update() override;

    // The file an asset name maps to; empty when the name is not under "Assets/".
    [[nodiscard]] std::filesystem::path PathOf(const std::string& assetName) const;
    [[nodiscard]] std::size_t PendingCount() const { return m_Pending.size(); }
    [[nodiscard]] std::size_t CachedCount() const { return m_Cache.size(); }

private:
    struct Request {
        std::string assetName;
        int priority;
        LoadAssetCallbacks callbacks;
        std::any userData;
    };
    std::filesystem::path m_Root;
    std::vector<Request> m_Pending;
    std::map<std::string, TextAsset> m_Cache;
};

}  // namespace Korvath::Framework
