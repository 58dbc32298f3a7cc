/*
 * Turns asset names into shared, cached assets, queueing each request until Update answers it.
 * Asking for a picture puts a decoding future into m_Decoding under its file path; Read later
 * collects it through TakePicture, or decodes on the spot if there is none. PicturesAhead fills a
 * map of the same kind from its own thread, and Adopt merges that map in and builds the assets at
 * once. The decoding threads work on their own copies of the paths and hand results over through
 * futures, so the manager's maps are used without a lock.
 */
#include "engine/assets/AssetManager.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/AtlasManifest.h"
#include "engine/assets/PngImage.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>

namespace Korvath::Engine {

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are on disk, with no newline translation. An empty file
    // gives an empty vector, not an error.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(fmt::format("cannot open {}", file.string()));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw AssetError(fmt::format("cannot read {}", file.string()));
    return bytes;
}

// A picture of one band (or none: a factory without pixels) is one texture made
// at once; a larger one is filled band by band, each band freed once handed
// over, so the decoded picture shrinks as the driver's copy grows.
std::shared_ptr<const Texture> MakeTexture(TextureFactory& factory, PngBands picture) {
    // With no bands the span is empty, but the texture still gets the picture's width and height.
    if (picture.bands.size() <= 1) {
        const std::span<const std::uint8_t> rgba = picture.bands.empty() ? std::span<const std::uint8_t>() : picture.bands.front();
        return std::make_shared<const Texture>(factory, picture.width, picture.height, rgba);
    }
    const TextureId id = factory.CreateBlankTexture(picture.width, picture.height);
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
    int row = 0;
    for (std::vector<std::uint8_t>& band : picture.bands) {
        // Each band has to hold whole rows. At a width of 100 a row takes 400 bytes, so a band of
        // 25600 bytes is 64 rows, and the next band starts 64 rows further down.
        const int rows = static_cast<int>(band.size() / rowBytes);
        // An id of 0 skips the uploads, while the loop goes on freeing bands and the Texture is
        // still made with that id.
        if (id != 0) (void)factory.UpdateTextureRows(id, row, rows, band);
        row += rows;
        // Swapping with a temporary gives the memory back here; clear() would keep the capacity.
        std::vector<std::uint8_t>().swap(band);
    }
    return std::make_shared<const Texture>(factory, id, picture.width, picture.height);
}

// Where a texture or atlas asset's picture is (an atlas's with its manifest);
// throws AssetError.
struct PictureSource {
    std::filesystem::path file;
    std::filesystem::path manifestFile;
    AtlasManifest manifest;
};

// A texture's name leads straight to its file. An atlas name such as
// "Assets/Game/Icons.spriteatlas" becomes Game/Icons.json, and the picture that manifest names is
// taken from the manifest's own folder. That picture is not checked for existence here, so the
// callers do it.
PictureSource FindPicture(const AssetRoots& roots, const std::string& name, AssetType type) {
    std::filesystem::path relative = AssetRoots::RelativeFile(name);
    if (type == AssetType::Texture) return {roots.Find(name, relative), {}, {}};
    if (relative.extension() != SpriteAtlasExtension) {
        throw AssetError(fmt::format("a sprite atlas name ends in '{}'", SpriteAtlasExtension));
    }
    relative.replace_extension(".json");
    PictureSource source;
    source.manifestFile = roots.Find(name, relative);
    const auto bytes = ReadFile(source.manifestFile);
    source.manifest = ParseAtlasManifest(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                         source.manifestFile.string());
    source.file = source.manifestFile.parent_path() / source.manifest.texture;
    return source;
}

// The picture's file, if it is there to decode.
std::optional<std::filesystem::path> PictureFile(const AssetRoots& roots, const std::string& name, AssetType type) {
    std::filesystem::path file;
    try {
        file = FindPicture(roots, name, type).file;
    } catch (const AssetError&) {
        return std::nullopt;  // the answer finds the fault again and reports it
    }
    std::error_code missing;
    // The error_code overload reports a missing file as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, missing)) return std::nullopt;
    return file;
}

}  // namespace

PicturesAhead::PicturesAhead(const AssetRoots& roots, const std::vector<std::string>& assetNames) {
    std::vector<std::filesystem::path> files;
    for (const std::string& name : assetNames) {
        const AssetType type = AssetRoots::RelativeFile(name).extension() == SpriteAtlasExtension ? AssetType::SpriteAtlas : AssetType::Texture;
        m_Assets.emplace_back(name, type);
        if (auto file = PictureFile(roots, name, type); file && !m_Decoding.contains(*file)) files.push_back(std::move(*file));
    }
    std::vector<std::promise<PngBands>> decoded(files.size());
    // The futures are taken before the promises move into the thread, which from then on is their
    // sole owner.
    for (std::size_t i = 0; i < files.size(); ++i) m_Decoding.emplace(files[i], decoded[i].get_future());
    // Without files no thread starts, and the destructor finds nothing to join.
    if (files.empty()) return;
    m_Thread = std::thread([files = std::move(files), decoded = std::move(decoded)]() mutable {
        for (std::size_t i = 0; i < files.size(); ++i) {
            // A failed decode travels through its future to whoever calls get(). Left uncaught, it
            // would end the whole program, and the remaining files would never be decoded.
            try {
                decoded[i].set_value(LoadPngBands(files[i]));
            } catch (...) {
                decoded[i].set_exception(std::current_exception());
            }
        }
    });
}

PicturesAhead::~PicturesAhead() {
    // Destroying a std::thread that is still joinable terminates the program. A default-built or
    // moved-from object has no thread, hence the test.
    if (m_Thread.joinable()) m_Thread.join();
}

AssetManager::AssetManager(AssetRoots roots, TextureFactory& textures)
    : m_Roots(std::move(roots)), m_Textures(textures) {}

void AssetManager::Adopt(PicturesAhead ahead) {
    if (!m_Textures.KeepsPixels()) return;  // its thread is joined here: nothing decoded is wanted
    // If the manager is already decoding the same file, its own future stays and the adopted one
    // is dropped by the clear() below.
    for (auto& [file, decoding] : ahead.m_Decoding) m_Decoding.try_emplace(file, std::move(decoding));
    ahead.m_Decoding.clear();
    for (const auto& [name, type] : ahead.m_Assets) {
        if (IsLoaded(name, type)) continue;
        try {
            // Read blocks here until the picture's decoding is done. On failure nothing is cached,
            // so the later request reads again and reports the error.
            m_Loaded.emplace(Key{type, name}, Read(name, type));
        } catch (const AssetError&) {
        }
    }
    // Keeping the object moves the join to the manager's destruction; letting it go out of scope
    // would wait here for the thread to finish.
    m_Ahead.push_back(std::move(ahead));
}

void AssetManager::LoadAsset(std::string assetName, AssetType type, int priority, LoadAssetCallbacks callbacks,
                             std::any userData) {
    // Has to come before the push_back, which moves assetName away.
    if ((type == AssetType::Texture || type == AssetType::SpriteAtlas) && !IsLoaded(assetName, type))
        StartDecoding(assetName, type);
    m_Pending.push_back({std::move(assetName), type, priority, std::move(callbacks), std::move(userData)});
}

void AssetManager::StartDecoding(const std::string& name, AssetType type) {
    if (!m_Textures.KeepsPixels()) return;
    std::optional<std::filesystem::path> file = PictureFile(m_Roots, name, type);
    // Two requests for one texture in the same frame share a single decode: the first answer takes
    // the future and caches the asset, and the second is served from the cache.
    if (!file || m_Decoding.contains(*file)) return;
    // The future has to be stored, because one from std::async waits in its destructor and
    // dropping it would make this call block.
    m_Decoding.emplace(*file, std::async(std::launch::async, [file = *file] { return LoadPngBands(file); }));
}

// Hands out each decoded picture once. The future leaves the map before get(), so a decode that
// throws leaves no spent future behind and a retry decodes afresh.
PngBands AssetManager::TakePicture(const std::filesystem::path& file) {
    if (!m_Textures.KeepsPixels()) {
        const PngImage size = ReadPngSize(file);
        return {size.width, size.height, {}};
    }
    const auto it = m_Decoding.find(file);
    if (it == m_Decoding.end()) return LoadPngBands(file);
    std::future<PngBands> decoding = std::move(it->second);
    m_Decoding.erase(it);
    return decoding.get();  // rethrows the decoder's AssetError
}

void AssetManager::Update() {
    // Emptying m_Pending first lets callbacks call LoadAsset while the batch is being walked:
    // their requests go into the new queue.
    std::vector<Request> batch = std::exchange(m_Pending, {});
    // The sort must be stable to keep request order among equals: priorities 0, 5, 0 are answered
    // as 5, then the first 0, then the second.
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Request& a, const Request& b) { return a.priority > b.priority; });
    for (Request& request : batch) Answer(request);
}

Subscription AssetManager::AttachTo(FrameLoop& loop) {
    // The callback holds a bare this, so it must not run after the manager is destroyed.
    return loop.Add(FramePhase::Input, [this](float, float) { Update(); });
}

void AssetManager::Answer(Request& request) {
    AssetHandle handle = GetLoaded(request.name, request.type);
    if (!handle) {
        try {
            auto asset = Read(request.name, request.type);
            // Cached before the callback runs, so GetLoaded already finds the asset from inside
            // it. The local handle keeps the asset alive even if the callback calls UnloadUnused.
            m_Loaded.emplace(Key{request.type, request.name}, asset);
            handle = AssetHandle(std::move(asset));
        } catch (const AssetError& e) {
            const std::string error = fmt::format("Cannot load {} '{}': {}", ToString(request.type), request.name, e.what());
            if (request.callbacks.onFailure) {
                request.callbacks.onFailure(request.name, error, request.userData);
            } else {
                Log::Error("{}", error);
            }
            return;
        }
    }
    if (request.callbacks.onSuccess) request.callbacks.onSuccess(handle, request.userData);
}

std::shared_ptr<const Asset> AssetManager::Read(const std::string& name, AssetType type) {
    // Branches off before the look-up below, because an atlas name stands for a manifest and a
    // picture, not for a file of that name.
    if (type == AssetType::SpriteAtlas) return ReadSpriteAtlas(name);
    const std::filesystem::path file = m_Roots.Find(name, AssetRoots::RelativeFile(name));
    switch (type) {
        case AssetType::Text: {
            const auto bytes = ReadFile(file);
            return std::make_shared<const Asset>(name, type, std::string(bytes.begin(), bytes.end()));
        }
        case AssetType::Bytes: return std::make_shared<const Asset>(name, type, ReadFile(file));
        case AssetType::Texture: return std::make_shared<const Asset>(name, type, MakeTexture(m_Textures, TakePicture(file)));
        case AssetType::FilePath: return std::make_shared<const Asset>(name, type, file);
        case AssetType::SpriteAtlas: break;
    }
    throw AssetError("unknown asset type");
}

std::shared_ptr<const Asset> AssetManager::ReadSpriteAtlas(const std::string& name) {
    PictureSource source = FindPicture(m_Roots, name, AssetType::SpriteAtlas);
    AtlasManifest& manifest = source.manifest;
    const std::filesystem::path& manifestFile = source.manifestFile;
    const std::filesystem::path& textureFile = source.file;
    std::error_code missing;
    if (!std::filesystem::is_regular_file(textureFile, missing)) {
        throw AssetError(fmt::format("its manifest {} names {}, which does not exist", manifestFile.string(),
                                     textureFile.string()));
    }
    PngBands image = TakePicture(textureFile);
    // Compared before MakeTexture, so a mismatch costs no texture. It works without pixels too,
    // since TakePicture still gives the size.
    if (image.width != manifest.width || image.height != manifest.height) {
        throw AssetError(fmt::format("{} is {} x {} but its manifest {} says {} x {}", manifest.texture, image.width,
                                     image.height, manifestFile.string(), manifest.width, manifest.height));
    }
    // Moves the manifest out of source, so the checks and messages that read it have to come
    // first.
    auto atlas = SpriteAtlas::Create(std::move(manifest), MakeTexture(m_Textures, std::move(image)));
    return std::make_shared<const Asset>(name, AssetType::SpriteAtlas, std::shared_ptr<const SpriteAtlas>(std::move(atlas)));
}

AssetHandle AssetManager::GetLoaded(std::string_view assetName, AssetType type) const {
    const auto it = m_Loaded.find(Key{type, std::string(assetName)});
    return it == m_Loaded.end() ? AssetHandle() : AssetHandle(it->second);
}

bool AssetManager::IsLoaded(std::string_view assetName, AssetType type) const {
    return m_Loaded.contains(Key{type, std::string(assetName)});
}

void AssetManager::UnloadUnused() {
    std::erase_if(m_Loaded, [](const auto& entry) {
        // A count of 1 is the cache's own reference. An atlas whose handles are all released but
        // whose pointer is still held has a count of 1 too, and the second test keeps it.
        return entry.second.use_count() == 1 && !entry.second->ContentHeldElsewhere();
    });
}

}  // namespace Korvath::Engine
