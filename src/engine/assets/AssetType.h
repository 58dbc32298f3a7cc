// What a load request asks for. FilePath answers only where the file is, for
// modules (audio, fonts) whose libraries open files themselves.
#pragma once

namespace Korvath::Engine {

enum class AssetType { Text, Bytes, SpriteAtlas, Texture, FilePath };

[[nodiscard]] constexpr const char* ToString(AssetType type) {
    switch (type) {
        case AssetType::Text: return "text";
        case AssetType::Bytes: return "bytes";
        case AssetType::SpriteAtlas: return "sprite atlas";
        case AssetType::Texture: return "texture";
        case AssetType::FilePath: return "file path";
    }
    return "unknown";
}

}  // namespace Korvath::Engine
