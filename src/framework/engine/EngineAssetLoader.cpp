/*
 * Asks the engine's asset manager for an asset of the kind its name implies and converts the
 * engine's answer to the std::any content the framework expects. TypeOf picks the kind before the
 * load, and the success callback switches on that same kind, so a new asset type needs a branch in
 * both places.
 */
#include "framework/engine/EngineAssetLoader.h"

#include <memory>
#include <vector>

namespace Korvath::Framework {

// Suffixes are compared case-sensitively, and a name that matches none of them is loaded as Text.
Engine::AssetType EngineAssetLoader::TypeOf(std::string_view name) {
    auto endsWith = [&](std::string_view suffix) {
        // The length test comes first because the subtraction is unsigned: for a name shorter than
        // the suffix it would wrap and make substr throw.
        return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
    };
    if (endsWith(".spriteatlas")) return Engine::AssetType::SpriteAtlas;
    if (endsWith(".png")) return Engine::AssetType::Texture;
    if (endsWith(".bytes")) return Engine::AssetType::Bytes;
    if (endsWith(".mp3") || endsWith(".wav") || endsWith(".ogg")) return Engine::AssetType::FilePath;
    return Engine::AssetType::Text;
}

void EngineAssetLoader::LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks,
                                  std::any userData) {
    const Engine::AssetType type = TypeOf(assetName);
    Engine::LoadAssetCallbacks engine;
    // Everything is captured by value, since the callback may run after LoadAsset has returned.
    engine.onSuccess = [type, success = callbacks.success, assetName](const Engine::AssetHandle& asset,
                                                                       const std::any& data) {
        if (!success) return;
        std::any content;
        switch (type) {
            case Engine::AssetType::Text: content = TextAsset(std::make_shared<const std::string>(asset->Text())); break;
            case Engine::AssetType::Bytes: {
                const auto bytes = asset->Bytes();
                content = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
                break;
            }
            case Engine::AssetType::SpriteAtlas: content = asset->Atlas(); break;
            case Engine::AssetType::Texture: content = asset->GetTexture(); break;
            // EngineAudioPlayer::Play casts the clip to std::filesystem::path, and any_cast needs
            // that exact type.
            case Engine::AssetType::FilePath: content = asset->FilePath(); break;
        }
        success(assetName, content, 0, data);
    };
    engine.onFailure = [failure = callbacks.failure](const std::string& name, const std::string& error,
                                                      const std::any& data) {
        if (failure) failure(name, error, data);
    };
    m_Assets.LoadAsset(assetName, type, priority, std::move(engine), std::move(userData));
}

}  // namespace Korvath::Framework
