/*
 * Queues requests and answers them in Update from a cache of file texts, reading a file only when
 * its name is not cached. Failed reads are not cached, so a later request tries the file again.
 */
#include "framework/resource/FileAssetLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Korvath::Framework {

std::filesystem::path FileAssetLoader::PathOf(const std::string& assetName) const {
    constexpr std::string_view prefix = "Assets/";
    if (!assetName.starts_with(prefix)) return {};
    const std::string rest = assetName.substr(prefix.size());
    // No way out of the asset folder through "..".
    for (const auto& part : std::filesystem::path(rest))
        if (part == "..") return {};
    return m_Root / rest;
}

void FileAssetLoader::LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks, std::any userData) {
    m_Pending.push_back({assetName, priority, std::move(callbacks), std::move(userData)});
}

void FileAssetLoader::UnloadUnusedAssets() {
    // A count of 1 means only the cache still holds the text; texts in use elsewhere stay.
    std::erase_if(m_Cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void FileAssetLoader::Update() {
    std::vector<Request> batch;
    // Emptying the queue first means a request made inside a callback waits for the next Update.
    batch.swap(m_Pending);
    // Requests A(0), B(5), C(5) are answered B, C, A; the stable sort keeps B before C.
    std::stable_sort(batch.begin(), batch.end(), [](const Request& a, const Request& b) { return a.priority > b.priority; });
    for (auto& r : batch) {
        TextAsset text;
        if (const auto it = m_Cache.find(r.assetName); it != m_Cache.end()) text = it->second;
        else {
            const auto path = PathOf(r.assetName);
            std::ifstream in(path, std::ios::binary);
            // An asset name that PathOf rejects arrives as an empty path and fails like a missing
            // file.
            if (path.empty() || !in) {
                if (r.callbacks.failure)
                    r.callbacks.failure(r.assetName, "Can not open asset file '" + path.string() + "'.", r.userData);
                continue;
            }
            std::ostringstream content;
            content << in.rdbuf();
            text = std::make_shared<const std::string>(content.str());
            m_Cache.emplace(r.assetName, text);
        }
        if (r.callbacks.success) r.callbacks.success(r.assetName, std::any(text), 0.0f, r.userData);
    }
}

}  // namespace Korvath::Framework
