// Decodes a PNG file into straight-alpha RGBA rows (top to bottom) with libpng's
// simplified reader: one buffer, no conversion pass, and no state shared between
// calls, so that pictures can be decoded on other threads. ReadPngSize reads the
// header alone, for runs that draw nothing and need only the size.
//
// LoadPngBands gives the same rows in bands, each an allocation of its own, so
// that a loader can hand each band to the driver and free it before the next: a
// large picture then never sits whole in memory beside the driver's copy.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Korvath::Engine {

struct PngImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

struct PngBands {
    // About this many bytes a band (whole rows, at least one).
    static constexpr std::size_t BandBytes = 512 * 1024;
    [[nodiscard]] static int RowsPerBand(int width);

    int width = 0, height = 0;
    // Top to bottom; every band but the last holds RowsPerBand(width) rows.
    std::vector<std::vector<std::uint8_t>> bands;
};

// All three throw AssetError naming the file when it cannot be read.
[[nodiscard]] PngImage LoadPngImage(const std::filesystem::path& file);
[[nodiscard]] PngBands LoadPngBands(const std::filesystem::path& file);
// width and height set, rgba empty.
[[nodiscard]] PngImage ReadPngSize(const std::filesystem::path& file);

}  // namespace Korvath::Engine
