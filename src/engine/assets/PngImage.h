// Decodes a PNG file into straight-alpha RGBA rows (top to bottom) with SDL2_image.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Korvath::Engine {

struct PngImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Throws AssetError naming the file when it cannot be decoded.
[[nodiscard]] PngImage LoadPngImage(const std::filesystem::path& file);

}  // namespace Korvath::Engine
