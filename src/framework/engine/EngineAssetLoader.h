// The engine's asset manager behind the framework's asset-loading interface. The
// kind of asset follows from the name: text files (.txt, .json) answer a
// TextAsset, ".bytes" a byte vector, ".spriteatlas" the atlas, ".png" a texture,
// and sounds and music (.mp3, .wav, .ogg) the path of their file.
#pragma once

#include "engine/assets/AssetManager.h"
#include "framework/resource/AssetLoader.h"

namespace Korvath::Framework {

class EngineAssetLoader final : public AssetLoader {
public:
    explicit EngineAssetLoader(Engine::AssetManager& assets) : m_Assets(assets) {}

    void LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks, std::any userData) override;
    void UnloadUnusedAssets() override { m_Assets.UnloadUnused(); }
    // The engine's manager answers at its own point of the frame.
    void Update() override {}

    [[nodiscard]] static Engine::AssetType TypeOf(std::string_view assetName);

private:
    Engine::AssetManager& m_Assets;
};

}  // namespace Korvath::Framework
