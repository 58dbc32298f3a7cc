// One sprite source of an atlas: an SVG file, the metadata its root element
// carries (pivot, 9-slice border) and its raster at 1 user unit = 1 design pixel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Korvath::AtlasTool {

struct SpriteMeta {
    float pivotX = 0.5f, pivotY = 0.5f;  // normalized, origin bottom-left
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
};

struct SvgSprite {
    std::string name;  // the file stem
    std::filesystem::path file;
    SpriteMeta meta;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom
};

// Reads data-pivot="x y" and data-border="l b r t" from the root <svg> start tag.
// Throws std::runtime_error naming the file and the attribute when a value is malformed.
[[nodiscard]] SpriteMeta ReadSpriteMeta(std::string_view svgText, const std::filesystem::path& file);

// Rasterizes with librsvg and un-premultiplies cairo's output. Throws std::runtime_error
// naming the file when librsvg cannot read it or it has no size.
[[nodiscard]] SvgSprite LoadSvgSprite(const std::filesystem::path& file);

// Every *.svg below folder (subfolders included), sorted by relative path so that a
// build is reproducible. Throws when two files share a stem, naming both.
[[nodiscard]] std::vector<std::filesystem::path> CollectSvgFiles(const std::filesystem::path& folder);

}  // namespace Korvath::AtlasTool
