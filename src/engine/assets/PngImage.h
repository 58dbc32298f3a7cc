// Decodes a PNG file into straight-alpha RGBA rows (top to bottom) with libpng's
// simplified reader: one buffer, no conversion pass, and no state shared between
// calls, so that pictures can be decoded on other threads. ReadPngSize reads the
// header alone, for runs that draw nothing and need only the size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Korvath::Engine {

struct PngImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Both throw AssetError naming the file when it cannot be read.
[[nodiscard]] PngImage LoadPngImage(const std::filesystem::path& file);
// width and height set, rgba empty.
[[nodiscard]] PngImage ReadPngSize(const std::filesystem::path& file);

}  // namespace Korvath::Engine
