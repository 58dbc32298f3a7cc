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

namespace Korvath::Engine {

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(fmt::format("cannot open {}", file.string()));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw AssetError(fmt::format("cannot read {}", file.string()));
    return bytes;
}

std::shared_ptr<const Texture> MakeTexture(TextureFactory& factory, const PngImage& image) {
    return std::make_shared<const Texture>(factory, image.width, image.height, image.rgba);
}

}  // namespace

AssetManager::AssetManager(AssetRoots roots, TextureFactory& textures)
    : m_Roots(std::move(roots)), m_Textures(textures) {}

void AssetManager::LoadAsset(std::string assetName, AssetType type, int priority, LoadAssetCallbacks callbacks,
                             std::any userData) {
    if ((type == AssetType::Texture || type == AssetType::SpriteAtlas) && !IsLoaded(assetName, type))
        StartDecoding(assetName, type);
    m_Pending.push_back({std::move(assetName), type, priority, std::move(callbacks), std::move(userData)});
}

AssetManager::PictureSource AssetManager::FindPicture(const std::string& name, AssetType type) const {
    std::filesystem::path relative = AssetRoots::RelativeFile(name);
    if (type == AssetType::Texture) return {m_Roots.Find(name, relative), {}, {}};
    if (relative.extension() != SpriteAtlasExtension) {
        throw AssetError(fmt::format("a sprite atlas name ends in '{}'", SpriteAtlasExtension));
    }
    relative.replace_extension(".json");
    PictureSource source;
    source.manifestFile = m_Roots.Find(name, relative);
    const auto bytes = ReadFile(source.manifestFile);
    source.manifest = ParseAtlasManifest(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                         source.manifestFile.string());
    source.file = source.manifestFile.parent_path() / source.manifest.texture;
    return source;
}

void AssetManager::StartDecoding(const std::string& name, AssetType type) {
    if (!m_Textures.KeepsPixels()) return;
    std::filesystem::path file;
    try {
        file = FindPicture(name, type).file;
    } catch (const AssetError&) {
        return;  // the answer finds the fault again and reports it
    }
    if (m_Decoding.contains(file)) return;
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file, missing)) return;
    m_Decoding.emplace(file, std::async(std::launch::async, [file] { return LoadPngImage(file); }));
}

PngImage AssetManager::TakePicture(const std::filesystem::path& file) {
    if (!m_Textures.KeepsPixels()) return ReadPngSize(file);
    const auto it = m_Decoding.find(file);
    if (it == m_Decoding.end()) return LoadPngImage(file);
    std::future<PngImage> decoding = std::move(it->second);
    m_Decoding.erase(it);
    return decoding.get();  // rethrows the decoder's AssetError
}

void AssetManager::Update() {
    std::vector<Request> batch = std::exchange(m_Pending, {});
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Request& a, const Request& b) { return a.priority > b.priority; });
    for (Request& request : batch) Answer(request);
}

Subscription AssetManager::AttachTo(FrameLoop& loop) {
    return loop.Add(FramePhase::Input, [this](float, float) { Update(); });
}

void AssetManager::Answer(Request& request) {
    AssetHandle handle = GetLoaded(request.name, request.type);
    if (!handle) {
        try {
            auto asset = Read(request.name, request.type);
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
    PictureSource source = FindPicture(name, AssetType::SpriteAtlas);
    AtlasManifest& manifest = source.manifest;
    const std::filesystem::path& manifestFile = source.manifestFile;
    const std::filesystem::path& textureFile = source.file;
    std::error_code missing;
    if (!std::filesystem::is_regular_file(textureFile, missing)) {
        throw AssetError(fmt::format("its manifest {} names {}, which does not exist", manifestFile.string(),
                                     textureFile.string()));
    }
    const PngImage image = TakePicture(textureFile);
    if (image.width != manifest.width || image.height != manifest.height) {
        throw AssetError(fmt::format("{} is {} x {} but its manifest {} says {} x {}", manifest.texture, image.width,
                                     image.height, manifestFile.string(), manifest.width, manifest.height));
    }
    auto atlas = SpriteAtlas::Create(std::move(manifest), MakeTexture(m_Textures, image));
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
        return entry.second.use_count() == 1 && !entry.second->ContentHeldElsewhere();
    });
}

}  // namespace Korvath::Engine
