// Loads assets by name and answers asynchronously. A request is never answered
// inside LoadAsset, not even for an asset already in memory: answers are delivered
// by Update(), which runs once per frame at the start of the Input phase (AttachTo),
// so a request made anywhere in frame N is answered in frame N + 1. Requests made
// by a callback during Update() wait for the next Update(). Within one Update(),
// requests are answered by priority (higher first), then in request order.
//
// Pictures (textures, atlas sheets) start decoding on another thread as soon as
// they are asked for, so the answer in the next frame mostly finds them done, and
// several decode at once; pictures known before the manager exists can be decoded
// ahead (PicturesAhead) and adopted. A picture goes to the texture factory band by
// band, each band freed once handed over. With a texture factory that keeps no
// pixels (headless) only their size is read.
//
// Loaded assets are cached by (name, type) and shared by every requester; they stay
// until UnloadUnused() finds nothing holding them. A failed load is not cached, so a
// later request tries again.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AssetRoots.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/AtlasManifest.h"
#include "engine/assets/PngImage.h"
#include "engine/core/Subscription.h"
#include "engine/render/TextureFactory.h"

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Korvath::Engine {

class FrameLoop;

// Pictures decoded before any asset manager exists (while the window opens), one
// after another on a thread of their own, in the order named; a manager adopts
// them and answers their requests from them. Names are those of LoadAsset
// (textures ending in .png, sprite atlases); a name that cannot be found is left
// for its request to report.
class PicturesAhead {
public:
    PicturesAhead() = default;
    PicturesAhead(const AssetRoots& roots, const std::vector<std::string>& assetNames);
    PicturesAhead(PicturesAhead&&) = default;
    PicturesAhead& operator=(PicturesAhead&&) = delete;
    ~PicturesAhead();  // waits for the thread

private:
    friend class AssetManager;
    std::vector<std::pair<std::string, AssetType>> m_Assets;
    std::map<std::filesystem::path, std::future<PngBands>> m_Decoding;
    std::thread m_Thread;
};

struct LoadAssetCallbacks {
    std::function<void(const AssetHandle& asset, const std::any& userData)> onSuccess;
    // error names the asset path and the reason. A request without a failure callback
    // has its failure logged as an error instead.
    std::function<void(const std::string& assetName, const std::string& error, const std::any& userData)> onFailure;
};

class AssetManager {
public:
    // The texture factory must outlive the manager and every texture it hands out.
    AssetManager(AssetRoots roots, TextureFactory& textures);
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    void LoadAsset(std::string assetName, AssetType type, int priority, LoadAssetCallbacks callbacks,
                   std::any userData = {});

    // Answers every request made before this call.
    void Update();
    // Registers Update() in the Input phase; attach before any input update registers.
    [[nodiscard]] Subscription AttachTo(FrameLoop& loop);

    // Synchronous look-up of an asset already in memory; empty when it is not loaded.
    [[nodiscard]] AssetHandle GetLoaded(std::string_view assetName, AssetType type) const;
    [[nodiscard]] bool IsLoaded(std::string_view assetName, AssetType type) const;
    [[nodiscard]] std::size_t PendingCount() const { return m_Pending.size(); }

    // Makes these pictures' assets now, waiting for their decoding, and caches
    // them for the requests to come (a failure is left for its request to
    // report). Adopted before the first frame is drawn, the driver's copies are
    // made while memory is at its lowest: the drawing's own needs come later.
    void Adopt(PicturesAhead ahead);

    // Frees every cached asset that nothing outside the cache holds.
    void UnloadUnused();

    [[nodiscard]] const AssetRoots& Roots() const { return m_Roots; }

private:
    struct Request {
        std::string name;
        AssetType type;
        int priority;
        LoadAssetCallbacks callbacks;
        std::any userData;
    };
    using Key = std::pair<AssetType, std::string>;

    void Answer(Request& request);
    [[nodiscard]] std::shared_ptr<const Asset> Read(const std::string& name, AssetType type);
    [[nodiscard]] std::shared_ptr<const Asset> ReadSpriteAtlas(const std::string& name);
    void StartDecoding(const std::string& name, AssetType type);
    // The decoded picture (or, for a factory without pixels, its size alone).
    [[nodiscard]] PngBands TakePicture(const std::filesystem::path& file);

    AssetRoots m_Roots;
    TextureFactory& m_Textures;
    std::vector<Request> m_Pending;
    std::map<Key, std::shared_ptr<const Asset>, std::less<>> m_Loaded;
    std::map<std::filesystem::path, std::future<PngBands>> m_Decoding;
    std::vector<PicturesAhead> m_Ahead;  // their threads, joined with the manager
};

}  // namespace Korvath::Engine
