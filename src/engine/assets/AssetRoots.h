// The asset-path rule, defined once: "Assets/Game/X" is the file Game/X below the
// source tree's assets/ folder or, for what the build generates (sprite atlases),
// below the build tree's assets/ folder. A sprite atlas "…/Name.spriteatlas" is the
// generated pair Name.json (manifest) + the PNG the manifest names.
#pragma once

#include <filesystem>
#include <string_view>

namespace Korvath::Engine {

inline constexpr std::string_view SpriteAtlasExtension = ".spriteatlas";

struct AssetRoots {
    std::filesystem::path source;     // <source tree>/assets
    std::filesystem::path generated;  // <build tree>/assets

    [[nodiscard]] static AssetRoots ForTrees(const std::filesystem::path& sourceDir,
                                             const std::filesystem::path& binaryDir) {
        return {sourceDir / "assets", binaryDir / "assets"};
    }

    // The relative file an asset name stands for ("Game/X"). Throws AssetError for a
    // name outside "Assets/" or one that tries to leave the roots ("..", absolute).
    [[nodiscard]] static std::filesystem::path RelativeFile(std::string_view assetName);

    // The existing file for a relative path, searched in source then generated.
    // Throws AssetError naming the asset and both places looked in.
    [[nodiscard]] std::filesystem::path Find(std::string_view assetName, const std::filesystem::path& relative) const;
};

}  // namespace Korvath::Engine
