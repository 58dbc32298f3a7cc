// Places rasterized sprites on one sheet. Each sprite's edge pixels are repeated
// one pixel outwards (so bilinear sampling at the edge never reads a neighbour)
// and cells keep two pixels of clear space between them. The sheet is the
// smallest that holds every cell: a power-of-two width up to 4096 and a height
// (a multiple of four, up to 4096) no greater than the cells need, within
// 2048 × 2048 wherever the cells fit in it.
#pragma once

#include "SvgSprite.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Korvath::AtlasTool {

struct PackedSprite {
    int x = 0, y = 0;  // top-left of the sprite's own pixels on the sheet
};

struct AtlasSheet {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::vector<PackedSprite> placements;  // one per input sprite, same order
};

inline constexpr int AtlasPadding = 2;
inline constexpr int AtlasExtrude = 1;
inline constexpr int AtlasMaxSize = 4096;

// Throws std::runtime_error when the sprites do not fit on one 4096 × 4096 sheet.
[[nodiscard]] AtlasSheet PackSprites(std::span<const SvgSprite> sprites);

}  // namespace Korvath::AtlasTool
