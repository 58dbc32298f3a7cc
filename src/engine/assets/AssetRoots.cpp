/*
 * Turns an asset name into an existing file in two steps: RelativeFile() checks the name and
 * strips its prefix, then Find() tries the roots. Find() takes the path apart from the name so
 * that an atlas can look for its .json while errors still name the asset.
 */
#include "engine/assets/AssetRoots.h"

#include "engine/assets/AssetError.h"

#include <fmt/format.h>

namespace Korvath::Engine {

std::filesystem::path AssetRoots::RelativeFile(std::string_view assetName) {
    constexpr std::string_view prefix = "Assets/";
    if (!assetName.starts_with(prefix) || assetName.size() == prefix.size()) {
        throw AssetError(fmt::format("Asset path '{}' is invalid: it must start with 'Assets/'", assetName));
    }
    // One spelling per file, so that one file is never cached twice under two names.
    if (assetName.find("//") != std::string_view::npos) {
        throw AssetError(fmt::format("Asset path '{}' is invalid: '//' is not allowed in it", assetName));
    }
    const std::filesystem::path relative(assetName.substr(prefix.size()));
    for (const auto& part : relative) {
        const std::string s = part.string();
        // A trailing slash yields an empty last part, so "Assets/Game/" is refused here too.
        if (s.empty() || s == "." || s == ".." || s.find('\\') != std::string::npos) {
            throw AssetError(fmt::format("Asset path '{}' is invalid: '{}' is not allowed in it", assetName, s));
        }
    }
    return relative;
}

std::filesystem::path AssetRoots::Find(std::string_view assetName, const std::filesystem::path& relative) const {
    // The source tree wins when both hold the file.
    for (const auto* root : {&source, &generated}) {
        const std::filesystem::path file = *root / relative;
        std::error_code error;
        // With an error code, an unreadable place counts as not found instead of throwing a
        // filesystem error.
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    throw AssetError(fmt::format("Asset '{}' not found: no file {} or {}", assetName, (source / relative).string(),
                                 (generated / relative).string()));
}

}  // namespace Korvath::Engine
